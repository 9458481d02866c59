// SPDX-License-Identifier: MIT
// The information window's skin chooser: a preview and a radio button for
// each picture, and the zodiac choice.
#pragma once

#include "store_names.h"

#include <QFrame>

#include <array>

class QLabel;
class QRadioButton;

// Sized from the store's skin codes: one entry per picture, then the zodiac choice.
class SkinChooser : public QFrame {
    Q_OBJECT
public:
    explicit SkinChooser(QWidget* parent = nullptr);

    // Entry `skin`, quorvel::code::kFirstSkin .. kZodiacSkin.
    QRadioButton* radioButton(int skin) const;
    // The preview of picture `skin`, kFirstSkin .. kLastPicture.
    QLabel* preview(int skin) const;
    // The zodiac choice's footnote.
    QLabel* footnote() const { return m_footnote; }

    // Checks the entry a stored "Skin" stands for; a change emits `chosen`.
    void select(int stored);

signals:
    // An entry became checked, by a click or by `select`; a click on the
    // checked entry emits nothing.
    void chosen(int skin);

private:
    std::array<QRadioButton*, quorvel::code::kSkinChoices> m_radios{};
    std::array<QLabel*, quorvel::code::kPictures> m_previews{};
    QLabel* m_footnote = nullptr;
};
