#include "scripting/editor/DocWindow.h"

#include "MTools/FileReading.h"
#include "MTools/FileWriting.h"
#include "MTools/TextEncoding.h"
#include "QMWidgets/app/App.h"
#include "QMWidgets/app/FileDialog.h"
#include "QMWidgets/dialogs/GuardedMessageBox.h"
#include "scripting/editor/SyntaxHighlighter.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QTextDocument>

namespace QMMistlark {

namespace {

const char defaultText[] = "printout(\"Hello World 1\");\nalert(\"Hello World 2\");";
const char newFileText[] = "printout(\"Hello World\");";
const char defaultFileName[] = "NewFile.js";
const char scriptFilter[] = "*.js";
const char scriptSuffix[] = ".js";
const char modifiedMark[] = " [modified]";

// UTF-8, with or without its mark, is what a script is read as by default, whatever the locale: a file saved on
// one machine reads back the same on another.
bool isDefaultEncoding(MTools::TextEncoding encoding)
{
    return encoding == MTools::TextEncoding::Utf8 || encoding == MTools::TextEncoding::Utf8WithMark;
}

} // namespace

DocWindow::DocWindow(QWidget *parent)
    : QTextEdit(parent)
{
    setAcceptRichText(false);
    m_highlighter = new SyntaxHighlighter(document());
    connect(this, &QTextEdit::textChanged, this, &DocWindow::contentChanged);
    // The default text is no change of the user's: closing an untouched window asks nothing.
    setPlainText(QString::fromLatin1(defaultText));
    m_modified = false;
}

QString DocWindow::fileName() const
{
    return m_fileName;
}

QString DocWindow::shownName() const
{
    return m_fileName.isEmpty() ? tr("Untitled") : m_fileName;
}

bool DocWindow::isModified() const
{
    return m_modified;
}

MTools::TextEncoding DocWindow::encoding() const
{
    return m_fileText.encoding();
}

QString DocWindow::title() const
{
    if (isDefaultEncoding(m_fileText.encoding()))
        return m_fileName;
    return m_fileName + QLatin1String(" [") + tr("encoding: %1").arg(MTools::encodingName(m_fileText.encoding()))
        + QLatin1Char(']');
}

QString DocWindow::documentText() const
{
    // The plain text would turn a non-breaking space into a blank and a line separator into a line feed.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

std::optional<QScopeGuard<std::function<void()>>> DocWindow::markDialogUp()
{
    if (m_dialogUp)
        return std::nullopt;
    m_dialogUp = true;
    // The document may go while its dialog runs.
    const QPointer<DocWindow> alive(this);
    return QScopeGuard<std::function<void()>>([alive] {
        if (alive)
            alive->m_dialogUp = false;
    });
}

void DocWindow::contentChanged()
{
    ++m_changeCount;
    m_modified = true;
    emit changeWindowTitle(title() + QLatin1String(modifiedMark));
}

void DocWindow::newFile()
{
    // The save that the question may start, and the new text, tell the title to receivers that may delete the
    // document: nothing of it is read then.
    const QPointer<DocWindow> alive(this);
    if (!maybeSaveChanges() || !alive)
        return;
    setPlainText(QString::fromLatin1(newFileText));
    if (!alive)
        return;
    m_fileName.clear();
    m_fileText = MTools::FileText();
    m_modified = false;
    emit changeWindowTitle(m_fileName);
}

void DocWindow::open(const QString &path)
{
    if (path.isEmpty())
        return;
    QString error;
    const QPointer<DocWindow> alive(this);
    if (!load(path, &error) && alive)
        QMWidgets::GuardedMessageBox::warning(this, tr("Warning"), error);
}

bool DocWindow::load(const QString &path, QString *error)
{
    QByteArray bytes;
    QString reason;
    MTools::FileText fileText;
    // A file whose bytes do not hold what its byte-order mark names is refused like one that cannot be read.
    if (!MTools::readFileBounded(path, MTools::ScriptFileBound, &bytes, &reason) || !fileText.read(bytes, &reason)) {
        if (error)
            *error = tr("Cannot read the file \"%1\":\n%2.").arg(QDir::toNativeSeparators(path), reason);
        return false;
    }
    bytes = QByteArray();

    const QPointer<DocWindow> alive(this);
    setPlainText(fileText.text());
    if (!alive)
        return true;
    m_fileName = path;
    m_fileText = fileText;
    m_modified = false;
    emit changeWindowTitle(title());
    return true;
}

void DocWindow::open()
{
    if (m_dialogUp)
        return;
    const QPointer<DocWindow> alive(this);
    if (!maybeSaveChanges() || !alive)
        return;
    const quint64 answeredAt = m_changeCount;
    QString path;
    {
        const auto dialogUp = markDialogUp();
        if (!dialogUp)
            return;
        QMWidgets::App *app = QMWidgets::App::instance();
        // The last directory followed by "/ ": the dialog opens there with a blank in its name field.
        path = QMWidgets::FileDialog::getOpenFileName(this, tr("Open"), app->openDirectory() + QLatin1String("/ "),
                                                      QLatin1String(scriptFilter));
        if (!path.isEmpty())
            app->setOpenDirectory(path);
    }
    if (!alive || path.isEmpty())
        return;
    // Edited while the dialog was up: the answer given before does not cover the new text.
    if (m_changeCount != answeredAt && (!maybeSaveChanges() || !alive))
        return;
    open(path);
}

void DocWindow::save()
{
    saveDocument();
}

void DocWindow::saveAs()
{
    saveDocumentAs();
}

bool DocWindow::saveDocument()
{
    if (m_fileName.isEmpty())
        return saveDocumentAs();
    return writeTo(m_fileName);
}

bool DocWindow::saveDocumentAs()
{
    const auto dialogUp = markDialogUp();
    if (!dialogUp)
        return false;
    // Only the name part of the current file is offered, in the last save directory.
    const QString name = m_fileName.isEmpty() ? QString::fromLatin1(defaultFileName) : QFileInfo(m_fileName).fileName();
    QMWidgets::App *app = QMWidgets::App::instance();
    const QString path = QMWidgets::FileDialog::getSaveFileNameWithSuffix(
        this, tr("Save"), app->saveDirectory() + QLatin1Char('/') + name, QLatin1String(scriptFilter),
        QLatin1String(scriptSuffix));
    if (path.isEmpty())
        return false;
    app->setSaveDirectory(path);
    return writeTo(path);
}

// The text goes to a temporary file that replaces the old one only when all of it was written,
// so a failed save leaves the old script intact and the document keeps its name and change mark.
bool DocWindow::writeTo(const QString &path)
{
    const QString text = m_fileText.textToWrite(documentText());
    MTools::TextEncoding encoding = m_fileText.encoding();
    const QPointer<DocWindow> alive(this);
    if (!chooseEncoding(path, text, &encoding) || !alive)
        return false;
    QByteArray bytes;
    MTools::encodeText(text, encoding, &bytes);
    QString error;
    if (!MTools::writeFileSafely(path, bytes, &error)) {
        QMWidgets::GuardedMessageBox::warning(
            this, tr("Warning"), tr("Cannot save the file \"%1\":\n%2.").arg(QDir::toNativeSeparators(path), error));
        return false;
    }

    m_fileName = path;
    m_fileText.wrote(text, encoding);
    m_modified = false;
    emit changeWindowTitle(title());
    return true;
}

// A character typed that the file's encoding cannot hold is never written as a stand-in: the user may save the
// file as UTF-8 instead, or keep the old file.
bool DocWindow::chooseEncoding(const QString &path, const QString &text, MTools::TextEncoding *encoding)
{
    const int unheld = MTools::firstUnheldCharacter(text, *encoding);
    if (unheld < 0)
        return true;
    const QString shownPath = QDir::toNativeSeparators(path);
    const QString character = tr("%1 on line %2")
                                  .arg(MTools::describeCharacter(text, unheld))
                                  .arg(MTools::FileText::lineAt(text, unheld));
    if (MTools::firstUnheldCharacter(text, MTools::TextEncoding::Utf8) >= 0) {
        // A surrogate without its pair: half of a character, which no file but a UTF-16 one holds.
        QMWidgets::GuardedMessageBox::warning(
            this, tr("Warning"),
            tr("Cannot save the file \"%1\":\nThe text holds %2, half of a character that %3 cannot hold. "
               "Remove it and save again.")
                .arg(shownPath, character, MTools::encodingName(*encoding)));
        return false;
    }
    const auto answer = QMWidgets::GuardedMessageBox::warning(
        this, tr("Warning"),
        tr("The file \"%1\" is in %2, which cannot hold %3.\nSave it as UTF-8 instead?")
            .arg(shownPath, MTools::encodingName(*encoding), character),
        QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer.value_or(QMessageBox::Cancel) != QMessageBox::Yes)
        return false;
    *encoding = MTools::TextEncoding::Utf8;
    return true;
}

// Asks before a changed text is replaced; true when the caller may go on. A save that fails
// or is cancelled stops the caller, so nothing is lost.
bool DocWindow::maybeSaveChanges()
{
    if (!m_modified || toPlainText().isEmpty())
        return true;
    const QString question = QLatin1String("The text of the \"") + shownName()
        + QLatin1String("\" file has been changed.\n") + QLatin1String("Do you want to save the changes?");
    // The box has no parent and outlives a document deleted meanwhile: that is a cancel, and the document is
    // left alone.
    const QPointer<DocWindow> alive(this);
    std::optional<QMessageBox::StandardButton> answer;
    {
        const auto dialogUp = markDialogUp();
        if (!dialogUp)
            return false;
        answer = QMWidgets::GuardedMessageBox::warning(nullptr, QLatin1String("Warning"), question,
                                                       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    }
    if (!alive)
        return false;
    switch (answer.value_or(QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return saveDocument();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

} // namespace QMMistlark
