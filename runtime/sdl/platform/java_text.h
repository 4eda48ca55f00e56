#pragma once

#include <jni.h>

#include <string>
#include <string_view>

namespace cradle {

// Text across JNI as UTF-16, which Java's strings are. The app's text is
// UTF-8 and holds letters outside the BMP (emoji), which the modified UTF-8
// of NewStringUTF and GetStringUTFChars spells differently, and which
// CheckJNI aborts on. Built only for Android.

// What is not well-formed UTF-8 (platform/utf8.h) becomes U+FFFD, a byte
// at a time.
std::u16string utf16_from_utf8(std::string_view text);
// A surrogate without its other half becomes U+FFFD.
std::string utf8_from_utf16(std::u16string_view text);

// A new local reference; null, with an exception pending, when Java is out
// of memory.
jstring java_string(JNIEnv* env, std::string_view text);
// Empty for null.
std::string utf8_string(JNIEnv* env, jstring text);

} // namespace cradle
