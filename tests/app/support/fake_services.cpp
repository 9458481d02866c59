// SPDX-License-Identifier: MIT
#include "fake_services.h"

// m_dir is declared before m_registry, so the temporary folder exists when the registry path is
// built from it.
FakeServices::FakeServices()
    : m_registry(std::make_unique<quorvel::FileRegistry>(
        m_dir.filePath(QStringLiteral("registry.reg")).toStdString()))
{
}

bool FakeServices::askYesNo(QWidget*, const QString& caption, const QString& text)
{
    // Every question is recorded as "caption|text", even when no answer is queued.
    questions << caption + QLatin1Char('|') + text;
    if (answers.empty())
        return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

std::string FakeServices::read(const std::string& section, const std::string& name)
{
    // Each call builds a SettingsStore over the same registry and key, so reads see every earlier
    // write; absent entries read as "<missing>".
    quorvel::SettingsStore store(*m_registry, quorvel::kProgramKey);
    return store.readText(section, name, "<missing>");
}

void FakeServices::write(const std::string& section, const std::string& name, const std::string& text)
{
    quorvel::SettingsStore store(*m_registry, quorvel::kProgramKey);
    store.writeText(section, name, text);
}
