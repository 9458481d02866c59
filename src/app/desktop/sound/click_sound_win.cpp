// SPDX-License-Identifier: MIT
// The click sound on Windows: the embedded WAV played by the system's own
// sound API, so no multimedia framework is loaded for a click.
#include "click_sound.h"

#include <QByteArray>
#include <QFile>
#include <QObject>

#include <windows.h>

#include <mmsystem.h>

namespace {

class WinClickSound final : public ClickSound {
public:
    WinClickSound()
    {
        QFile file(QStringLiteral(":/sound/ding.wav"));
        if (file.open(QIODevice::ReadOnly))
            m_wave = file.readAll();
    }

    // PlaySound reads the bytes while it plays, so they stay until then.
    ~WinClickSound() override { PlaySoundW(nullptr, nullptr, 0); }

    void play() override
    {
        // A new sound replaces one still playing.
        if (!m_wave.isEmpty())
            PlaySoundW(reinterpret_cast<LPCWSTR>(m_wave.constData()), nullptr,
                       SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
    }

private:
    QByteArray m_wave;
};

} // namespace

extern "C" Q_DECL_EXPORT ClickSound* quorvel_create_click_sound(QObject*)
{
    return new WinClickSound;
}
