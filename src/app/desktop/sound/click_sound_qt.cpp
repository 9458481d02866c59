// SPDX-License-Identifier: MIT
#include "click_sound.h"

#include <QObject>
#include <QSoundEffect>
#include <QUrl>

namespace {

class EffectClickSound final : public ClickSound {
public:
    explicit EffectClickSound(QObject* parent)
        // A parent, so the effect is gone before the application object.
        : m_effect(new QSoundEffect(parent))
    {
        m_effect->setSource(QUrl(QStringLiteral("qrc:/sound/ding.wav")));
    }

    void play() override
    {
        if (m_effect->isPlaying())
            m_effect->stop();
        m_effect->play();
    }

private:
    QSoundEffect* m_effect;
};

} // namespace

extern "C" Q_DECL_EXPORT ClickSound* quorvel_create_click_sound(QObject* parent)
{
    return new EffectClickSound(parent);
}
