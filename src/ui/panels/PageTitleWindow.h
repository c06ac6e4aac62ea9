#pragma once

// "Title (Web Use Only)": the page's browser title. The title reaches the
// document only through Close; the page's default title opens as an empty
// box, so that it is not edited by accident.

#include "ui/shell/ChildWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {

class PageTitleWindow : public ChildWindow
{
    Q_OBJECT
public:
    explicit PageTitleWindow(WindowContext &ctx);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Controls, by their names.
    QLineEdit *TextTitle;
    QLabel *LabelExplain;
    QPushButton *CmdClose;
};

} // namespace velmora
