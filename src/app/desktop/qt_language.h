// SPDX-License-Identifier: MIT
// Qt's own texts (button captions of message boxes) in the program's language.
#pragma once

#include "language.h"

#include <QString>
#include <QTranslator>

// Qt's own texts (the standard buttons of the question and message boxes and
// the like) follow the program's language, not the system's locale. Without
// Qt's Russian translation installed they stay English.
class QtTextsLanguage {
public:
    // Qt's translations are looked for in `translationsDir`.
    explicit QtTextsLanguage(QString translationsDir);

    // Returns true when Qt's texts are Russian afterwards.
    bool follow(quorvel::Language language);

private:
    QString m_dir;
    QTranslator m_russian;
    bool m_loadTried = false;
    bool m_installed = false;
};

// The program's one, with Qt's installed translations.
bool followLanguageInQtTexts(quorvel::Language language);
