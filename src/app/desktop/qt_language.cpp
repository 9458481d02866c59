// SPDX-License-Identifier: MIT
#include "desktop/qt_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include <utility>

// Installs Qt's Russian translation of its own texts for any language other than English, and
// removes it for English. The file is loaded at most once, on first need. If the load leaves the
// translator empty, Qt's texts stay English. followLanguageInQtTexts uses one function-static
// instance that reads from Qt's translation path.
QtTextsLanguage::QtTextsLanguage(QString translationsDir)
    : m_dir(std::move(translationsDir))
{
}

bool QtTextsLanguage::follow(quorvel::Language language)
{
    if (language == quorvel::Language::English) {
        if (m_installed)
            QCoreApplication::removeTranslator(&m_russian);
        m_installed = false;
        return false;
    }
    if (!m_loadTried) {
        m_loadTried = true;
        (void)m_russian.load(QStringLiteral("qtbase_ru"), m_dir);
    }
    if (!m_installed && !m_russian.isEmpty())
        m_installed = QCoreApplication::installTranslator(&m_russian);
    return m_installed;
}

bool followLanguageInQtTexts(quorvel::Language language)
{
    static QtTextsLanguage program(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return program.follow(language);
}
