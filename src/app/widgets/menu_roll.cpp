// SPDX-License-Identifier: MIT
#include "widgets/menu_roll.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QRegion>
#include <QVariantAnimation>

namespace {

constexpr int kRollMs = 150;

} // namespace

void popupRolling(QMenu* menu, const QPoint& pos)
{
    const bool animate = QApplication::isEffectEnabled(Qt::UI_AnimateMenu);
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false);
    menu->popup(pos);
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu, animate);
    if (!animate)
        return;

    // The menu shows through a mask that widens from its left edge; it takes
    // clicks all the while, and closing it early drops the mask.
    auto* roll = new QVariantAnimation(menu);
    roll->setDuration(kRollMs);
    roll->setStartValue(1);
    roll->setEndValue(menu->width());
    QPointer<QMenu> target(menu);
    const auto unmask = [target] {
        if (target)
            target->clearMask();
    };
    QObject::connect(roll, &QVariantAnimation::valueChanged, menu, [target](const QVariant& width) {
        if (target)
            target->setMask(QRegion(0, 0, width.toInt(), target->height()));
    });
    QObject::connect(roll, &QAbstractAnimation::finished, menu, unmask);
    QObject::connect(menu, &QMenu::aboutToHide, roll, [roll, unmask] {
        roll->stop();
        unmask();
    });
    menu->setMask(QRegion(0, 0, 1, menu->height()));
    roll->start(QAbstractAnimation::DeleteWhenStopped);
}
