#pragma once

#include "platform/component.h"
#include "platform/registration.h"

namespace cradle {

// The reader's text size and theme, set on a layer of their own that a
// control on home and on every page opens. The settings
// live with the platform (`Reading`); this component changes them and marks
// the options that match them. Each mark is an element shown only while its
// setting is the reader's, and the option for it names the mark in
// `chosen_when`, so the chosen option draws chosen.
class ReadingSettings : public Component {
public:
    // The text sizes offered, in percent, smallest first.
    static constexpr int sizes[] = {100, 125, 150, 175, 200};

    SceneObject size_100;
    SceneObject size_125;
    SceneObject size_150;
    SceneObject size_175;
    SceneObject size_200;
    SceneObject light_on;
    SceneObject dark_on;
    // A text shown while the screen has no room for the chosen size, which
    // says what size the text is drawn at and that the choice comes back.
    SceneObject room_note;
    // The layer the settings are on, over the screens and the side menu.
    SceneObject layer;

    // Sets what was kept on the device from an earlier run.
    void start();
    // Shows the settings' layer, and hides it; nothing under it changes.
    void open();
    void close();
    // One size up or down the list; at its end, nothing changes. Every
    // choice is kept on the device (the privacy page says so).
    void larger_text();
    void smaller_text();
    void light_theme();
    void dark_theme();
    void text_100();
    void text_125();
    void text_150();
    void text_175();
    void text_200();
    // Marks the options again when the settings changed elsewhere (the
    // command line, apply() at start-up), and shows or hides the room note
    // when the size drawn changed; writes nothing when neither did.
    void frame();

    // Both settings at once, as kept on the device: a size between the
    // offered ones (or outside them) is taken as the nearest offered one.
    void apply(int percent, bool dark);

    static ComponentType registration();

private:
    void set_size(int percent);
    void mark();
    void keep();

    // What the marks show now; the scene starts them at 100% and light.
    int marked_size_ = 100;
    bool marked_dark_ = false;
    // The sizes the room note was last shown for, drawn and chosen; 0 while
    // it is hidden.
    int noted_room_ = 0;
    int noted_choice_ = 0;
};

} // namespace cradle
