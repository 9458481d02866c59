// SPDX-License-Identifier: MIT
// What screen readers are told about the program's own widgets, and the
// notification that speaks the answer.
#pragma once

#include <QWidget>

// Gives screen readers what the program's own widgets are: the main window
// as a window, the gauge as a progress bar with its percentage, the up-down
// control as a spin button they can read and set, an Announcement as a
// notification. Call once, before the first window is shown.
void installAccessibility();

// Decoration (frames, pictures, a text's shadow copy): screen readers are
// not offered it among the main window's children.
void hideFromReaders(QWidget* widget);

// Tells screen readers again that the window's controls are showing.
// Controls that changed while their window was still hidden stay "not
// showing" in a reader's cache otherwise.
void announceShowing(QWidget* window);

// An empty, invisible widget that screen readers present as a notification:
// say() has them speak its text once. Readers ignore name changes of
// labels, so a label alone is never heard.
class Announcement : public QWidget {
    Q_OBJECT
public:
    explicit Announcement(QWidget* parent);

    void say(const QString& text);
    // Hidden again without a word, so that the next say() is heard.
    void clear();
};
