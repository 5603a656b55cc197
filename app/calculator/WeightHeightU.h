// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ScreenForm.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The ideal weight / height screen: from a height it proposes a weight, from a weight a
// height, in the units chosen in the two lists. It keeps nothing.
class TWeightHeightForm : public TScreenForm
{
    Q_OBJECT
public:
    enum Mode
    {
        WeightFromHeight = 1,
        HeightFromWeight = 2
    };

    explicit TWeightHeightForm(QWidget* parent = nullptr);

    int mode() const { return m_mode; }
    // The command's opening: first unit of both lists, the focus in the input.
    void PrepareOpening();

    QFrame* Bevel1 = nullptr;
    QToolButton* IdealWeightBtn = nullptr;
    QToolButton* IdealHeightBtn = nullptr;
    QLabel* WHCaptionLabel = nullptr;
    QLabel* SourceLabel = nullptr;
    QLineEdit* Edit = nullptr;
    QComboBox* HeightMeasure = nullptr;
    QLabel* DestinationLabel = nullptr;
    QComboBox* WeightMeasure = nullptr;
    QLabel* ResultLabel = nullptr;
    QPushButton* CalcBtn = nullptr;
    QLabel* WeightImage = nullptr;
    QLabel* Image2 = nullptr;

    void CalcBtnClick();

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setMode(int mode);
    QString heightUnitText(int unit) const;
    QString weightUnitText(int unit) const;

    int m_mode = WeightFromHeight;
};
