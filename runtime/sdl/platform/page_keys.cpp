#include "runtime/sdl/platform/page_keys.h"

#include <emscripten.h>

namespace {

// clang-format off
// The page's text input. Its keys are its own, as the text it edits is:
// SDL's key handlers on the window would make them text a second time and
// keep Backspace from deleting in it. The keys the app takes as keys go on
// to SDL. Each change (a keypress, a phone keyboard's word, its correction
// or deletion) hands the whole value over. When something else takes the
// browser's focus from it (a phone keyboard's Done), the editing ends; a
// page that only lost the system's focus keeps it.
EM_JS(void, page_keys_start, (), {
    const keys = document.getElementById('keys');
    if (!keys) return;
    Module['cradleKeys'] = keys;
    const app_keys = ['Enter', 'Tab', 'Escape'];
    const own = (e) => {
        if (!app_keys.includes(e.key)) e.stopPropagation();
    };
    keys.addEventListener('keydown', own);
    keys.addEventListener('keypress', own);
    keys.addEventListener('keyup', own);
    keys.addEventListener('input', () => {
        const top = stackSave();
        Module['_cradle_page_typed'](allocateUTF8OnStack(keys.value));
        stackRestore(top);
    });
    keys.addEventListener('blur', () => {
        setTimeout(() => {
            if (document.activeElement !== keys && document.hasFocus())
                Module['_cradle_page_keys_left']();
        }, 0);
    });
    // After SDL's own handlers (on the canvas and the document), while the
    // browser is still in the reader's gesture.
    const act = () => Module['_cradle_page_act_now']();
    window.addEventListener('touchend', act);
    window.addEventListener('mouseup', act);
});

EM_JS(void, page_keys_follow, (float x, float y, float w, float h, float width,
                               const char* text, int length), {
    const keys = Module['cradleKeys'];
    if (!keys) return;
    const canvas = Module['canvas'].getBoundingClientRect();
    const unit = width > 0 ? canvas.width / width : 1;
    keys.style.left = (canvas.left + x * unit) + 'px';
    keys.style.top = (canvas.top + y * unit) + 'px';
    keys.style.width = Math.max(1, w * unit) + 'px';
    keys.style.height = Math.max(1, h * unit) + 'px';
    if (document.activeElement === keys) return;
    keys.value = UTF8ToString(text, length);
    keys.focus({preventScroll : true});
    // The caret at the end, where the field's is.
    keys.setSelectionRange(keys.value.length, keys.value.length);
});

EM_JS(void, page_keys_drop, (), {
    const keys = Module['cradleKeys'];
    if (keys && document.activeElement === keys) keys.blur();
});

EM_JS(void, page_keys_text, (const char* text, int length), {
    const keys = Module['cradleKeys'];
    const kept = UTF8ToString(text, length);
    if (keys && keys.value !== kept) keys.value = kept;
});
// clang-format on

} // namespace

namespace cradle {

void follow_page_keys(const Rect& field, float width, std::string_view text) {
    page_keys_follow(field.x, field.y, field.w, field.h, width, text.data(),
                     static_cast<int>(text.size()));
}

void drop_page_keys() { page_keys_drop(); }

void set_page_keys_text(std::string_view text) {
    page_keys_text(text.data(), static_cast<int>(text.size()));
}

void start_page_keys() { page_keys_start(); }

} // namespace cradle
