#pragma once

#include <memory>
#include <string_view>

#include "tests/support/app_harness.h"

namespace cradle::testing {

// A small screen with one field, `Search` (hint "Search the guide"), inside
// a panel `Box`, between two buttons: `First` (runs Echo.pressed) above and
// `Last` (runs Echo.hide_box, which hides `Box`) below. The field is bound
// to Echo.changed, which writes `echo [<what Search holds>]` to the trace
// (a feature line), so every change shows with what the component read.
inline constexpr std::string_view field_fixture_scene = R"yaml(elements:
  - id: Screen
    type: panel
    arrange: column
    spacing: 12
    padding: 16
    children:
      - id: First
        type: button
        text: "First"
        fill: "#f3e7dd"
        tap: Echo.pressed
      - id: Box
        type: panel
        arrange: column
        children:
          - id: Search
            type: field
            text: "Search the guide"
            tap: Echo.changed
      - id: Last
        type: button
        text: "Hide the field"
        fill: "#f3e7dd"
        tap: Echo.hide_box
components:
  - id: Echo
    type: FieldEcho
    element: Screen
    refs:
      field: Search
      box: Box
)yaml";

// The app's component types and FieldEcho.
const ComponentCatalog& field_fixture_components();

// The fixture loaded (not started); fails the test if it does not load.
std::unique_ptr<AppHarness> field_fixture(std::string_view scene = field_fixture_scene);

} // namespace cradle::testing
