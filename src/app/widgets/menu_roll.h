// SPDX-License-Identifier: MIT
// A menu that rolls open from left to right.
#pragma once

class QMenu;
class QPoint;

// Opens `menu` at `pos` rolling out from left to right. Qt's own menu effect
// would unroll it downwards at the same time, so it is held back for this
// menu; where menu effects are off (Qt::UI_AnimateMenu) the menu just opens.
void popupRolling(QMenu* menu, const QPoint& pos);
