#include "scripting/editor/FindDialog.h"

#include "scripting/editor/DocWindow.h"
#include "scripting/editor/Editor.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace QMMistlark {

FindDialog::FindDialog(Editor *editor, QWidget *parent)
    : QDialog(parent)
    , m_editor(editor)
    , m_text(new QLineEdit(this))
    , m_result(new QLabel(this))
{
    auto *findNext = new QPushButton(tr("Find Next"), this);
    auto *close = new QPushButton(tr("Close"), this);
    for (QPushButton *button : {findNext, close}) {
        button->setObjectName(QStringLiteral("PushButton"));
        button->setFlat(true);
    }
    connect(findNext, &QPushButton::clicked, this, &FindDialog::find);
    connect(close, &QPushButton::clicked, this, &FindDialog::hide);

    auto *escape = new QAction(this);
    escape->setShortcut(Qt::Key_Escape);
    connect(escape, &QAction::triggered, this, &FindDialog::hide);
    addAction(escape);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(5, 5, 5, 5);
    buttons->setSpacing(5);
    buttons->addWidget(findNext);
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(5);
    layout->addWidget(m_text);
    layout->addWidget(m_result);
    layout->addLayout(buttons);
    // The search text is the user's, not markup.
    m_result->setTextFormat(Qt::PlainText);
    m_result->setWordWrap(true);
    m_result->hide();
}

void FindDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    activateWindow();
}

void FindDialog::find()
{
    DocWindow *document = m_editor->document();
    const QString text = m_text->text();
    m_result->hide();
    if (text.isEmpty())
        return;
    QTextCursor found = document->document()->find(text, document->textCursor());
    QString result;
    // Once round: past the end the search goes on from the top.
    if (found.isNull()) {
        found = document->document()->find(text, QTextCursor(document->document()));
        // A long search text is cut, so that the bar does not grow past the screen.
        const QString shown = text.size() > 40 ? text.left(39) + QChar(0x2026) : text;
        result = found.isNull() ? tr("\"%1\" was not found.").arg(shown) : tr("Found again from the top.");
    }
    // A miss returns a null cursor; setting it would leave the editor deaf to typing and clicks.
    if (!found.isNull())
        document->setTextCursor(found);
    if (!result.isEmpty()) {
        m_result->setText(result);
        m_result->show();
    }
}

} // namespace QMMistlark
