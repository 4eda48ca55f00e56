#pragma once

// Text placed in blocks: what a block holds, wrapping styled spans into
// lines, and laying a Markdown document out. One include for all three.
#include "runtime/view/document_layout.h"
#include "runtime/view/line_wrap.h"
#include "runtime/view/text_block.h"
