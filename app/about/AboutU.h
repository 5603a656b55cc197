// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QFrame;
class QPushButton;
class TTextFader;

// The About box: the program's logo with the notices scrolling up across it.
class TAboutForm : public QDialog
{
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* parent = nullptr);

    // The ownership notice and the licence, one short line each.
    static QStringList Notices();

    QFrame* Bevel1 = nullptr;
    TTextFader* TextFader1 = nullptr;
    QPushButton* OkBtn = nullptr;

    void done(int result) override;
};
