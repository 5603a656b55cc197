// SPDX-License-Identifier: GPL-3.0-or-later
// "Change HotSync Action": lets the user choose the action of the next HotSync, or make it
// the default, for one HotSync user (with the user's current settings) or for the host's
// preferences (without them).
#pragma once

#include "ConduitApi.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QRadioButton;

namespace Conduit {

class ActionDialog : public QDialog
{
    Q_OBJECT

public:
    enum class Layout
    {
        WithUserSettings, // the dialog CfgConduit shows
        ActionOnly        // the dialog ConfigureConduit shows
    };

    // `record` is read on opening and written only on OK.
    ActionDialog(Layout layout, CfgConduitInfo& record, const QString& helpFolder,
                 QWidget* parent = nullptr);

    // The text of an action as the dialog shows it.
    static QString actionText(int action);

protected:
    void changeEvent(QEvent* event) override;

private:
    void accept() override;
    void drawPictures();
    void showHelp();

    CfgConduitInfo& m_record;
    QString m_helpFolder;
    QRadioButton* m_desktopOverwrites = nullptr;
    QRadioButton* m_handheldOverwrites = nullptr;
    QRadioButton* m_doNothing = nullptr;
    QCheckBox* m_setAsDefault = nullptr;
    QLabel* m_pictures[3] = {};
};

// Shows the dialog modally, making a GUI application for the time of the call when the
// calling process has none. Answers QDialog::Accepted or Rejected, or -1 when no dialog
// can be shown in this process.
int execActionDialog(ActionDialog::Layout layout, CfgConduitInfo& record,
                     const QString& helpFolder);

} // namespace Conduit
