// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

class Services;

class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(Services& services, QWidget* parent = nullptr);

private:
    // A reference, so the Services object must outlive this dialog.
    Services& m_services;
};
