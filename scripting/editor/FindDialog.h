#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace QMMistlark {

class Editor;

// The modeless search bar of a script window: Find Next selects the next occurrence after the selection, from
// the top again once the end is passed, and says so, or says that there is none.
class FindDialog : public QDialog
{
    Q_OBJECT

public:
    FindDialog(Editor *editor, QWidget *parent = nullptr);

public slots:
    void find();

protected:
    // The bar takes the keyboard as it shows: where the window manager leaves the keyboard with the window under the
    // pointer, the user's search text went into the script.
    void showEvent(QShowEvent *event) override;

private:
    Editor *m_editor;
    QLineEdit *m_text;
    // What the last search came to, when it was more than the next hit.
    QLabel *m_result;
};

} // namespace QMMistlark
