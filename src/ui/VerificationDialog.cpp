/*
 * Verifies a saved document and lists the outcome of its checks. openFor finds a page's saved
 * answer, builds a dialog and calls check; openFile reaches the same check with a file the
 * operator picks. check gathers the options for that path through optionsFor, runs
 * DocumentVerifier::verifyFile and gives the result to display, which replaces the label texts and
 * the list. The result stays in m_result for result(), which holds a default value until the first
 * check.
 */
#include "ui/VerificationDialog.h"

#include "base/PageDescription.h"
#include "documents/BrowserDocuments.h"
#include "verification/DocumentVerifier.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

namespace kovrex::ui {

using verification::DocumentVerifier;
using verification::Verdict;
using verification::VerificationCheck;
using verification::VerificationOptions;
using verification::VerificationResult;

namespace {

constexpr int kMostAuthorityFiles = 200;

// Text and background of a verdict: dark on light, above 7:1 each, and never the only sign (the
// verdict is written at the start of the line).
struct Colours
{
    QColor text;
    QColor background;
};

Colours coloursOf(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Failed: return {QColor(0x7a, 0x00, 0x00), QColor(0xff, 0xe4, 0xe4)};
    case Verdict::NotVerified: return {QColor(0x5a, 0x42, 0x00), QColor(0xff, 0xf3, 0xcc)};
    case Verdict::Ok: return {QColor(0x0a, 0x4d, 0x1a), QColor(0xe3, 0xf4, 0xe6)};
    }
    return {Qt::black, Qt::white};
}

// Where the bundled emulator keeps its state: the folder its variable names, else sat-estado/
// beside the library, or in the user's state folder when that one could not be written.
QStringList emulatorStateFolders(const QString &programFolder)
{
    if (const QString named = qEnvironmentVariable("KOVREX_SAT_ESTADO"); !named.isEmpty())
        return {named};
    QStringList folders{QDir(programFolder).filePath(u"sat-estado"_s)};
#if defined(Q_OS_WIN)
    if (const QString local = qEnvironmentVariable("LOCALAPPDATA"); !local.isEmpty())
        folders << QDir(local).filePath(u"Kovrex/sat-estado"_s);
#else
    // A relative XDG_STATE_HOME is ignored, as the XDG rules ask, and HOME is used instead. With
    // /s the folder is /s/kovrex/sat-estado; with the variable unset and HOME=/home/u it is
    // /home/u/.local/state/kovrex/sat-estado.
    if (const QString state = qEnvironmentVariable("XDG_STATE_HOME"); state.startsWith(u'/'))
        folders << QDir(state).filePath(u"kovrex/sat-estado"_s);
    else if (const QString home = qEnvironmentVariable("HOME"); !home.isEmpty())
        folders << QDir(home).filePath(u".local/state/kovrex/sat-estado"_s);
#endif
    return folders;
}

// Drops the error text: an authority that yields no bytes is left out by optionsFor and not
// reported.
QByteArray readSmallFile(const QString &path)
{
    QString error;
    return DocumentVerifier::readAuthorityFile(path, &error);
}

} // namespace

VerificationDialog::VerificationDialog(QString programFolder, QString workFolder, QWidget *parent)
    : QDialog(parent), m_programFolder(std::move(programFolder)), m_workFolder(std::move(workFolder))
{
    setObjectName(u"DlgConferir"_s);
    setWindowTitle(u"Conferir"_s);
    resize(720, 420);
    auto *layout = new QVBoxLayout(this);
    m_file = new QLabel(this);
    m_file->setObjectName(u"LblArquivoConferir"_s);
    m_file->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_file->setWordWrap(true);
    m_summary = new QLabel(this);
    m_summary->setObjectName(u"LblResumoConferir"_s);
    QFont bold = m_summary->font();
    bold.setBold(true);
    m_summary->setFont(bold);
    m_summary->setWordWrap(true);
    m_list = new QListWidget(this);
    m_list->setObjectName(u"ListaConferir"_s);
    m_list->setAccessibleName(u"Itens conferidos"_s);
    m_list->setWordWrap(true);
    m_list->setTextElideMode(Qt::ElideNone);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setSpacing(2);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(m_file);
    layout->addWidget(m_summary);
    layout->addWidget(m_list, 1);

    auto *buttons = new QDialogButtonBox(this);
    // An ActionRole button does not close the dialog, so several files can be checked in turn; the
    // RejectRole of the other one leads to reject().
    m_open = buttons->addButton(u"Abrir arquivo…"_s, QDialogButtonBox::ActionRole);
    m_open->setObjectName(u"BtnAbrirConferir"_s);
    QPushButton *close = buttons->addButton(u"Fechar"_s, QDialogButtonBox::RejectRole);
    close->setObjectName(u"BtnFecharConferir"_s);
    connect(m_open, &QPushButton::clicked, this, &VerificationDialog::openFile);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

VerificationOptions VerificationDialog::optionsFor(const QString &programFolder, const QString &workFolder,
                                                   const QString &path)
{
    VerificationOptions options;
    options.programFolder = programFolder;
    const QDir authorities(QDir(programFolder).filePath(u"AC"_s));
    const QFileInfoList files =
        authorities.entryInfoList({u"*.pem"_s, u"*.crt"_s, u"*.cer"_s, u"*.PEM"_s, u"*.CRT"_s, u"*.CER"_s},
                                  QDir::Files | QDir::Readable, QDir::Name);
    // The files are in name order, so past the limit it is the last names that are left out: of
    // 201 files, the 201st is not read.
    for (const QFileInfo &file : files.mid(0, kMostAuthorityFiles)) {
        if (const QByteArray text = readSmallFile(file.filePath()); !text.isEmpty())
            options.authorities << text;
    }
    // These go into a list of their own, so the options keep them apart from the AC/ certificates.
    for (const QString &state : emulatorStateFolders(programFolder)) {
        if (const QByteArray emulator = readSmallFile(QDir(state).filePath(u"ac-sat.pem"_s)); !emulator.isEmpty())
            options.emulatorAuthorities << emulator;
    }
    // For /a/venda.xml and the work folder /w, the folders are /a and then /w/Retornos.
    options.saleFolders << QFileInfo(path).absolutePath() << QDir(workFolder).filePath(u"Retornos"_s);
    return options;
}

// The options are built anew for each check, so certificates added to AC/ while the dialog is open
// count at the next one.
void VerificationDialog::check(const QString &path)
{
    display(DocumentVerifier::verifyFile(path, optionsFor(m_programFolder, m_workFolder, path)), path);
}

void VerificationDialog::openFile()
{
    const QString path = m_picker ? m_picker()
                                  : QFileDialog::getOpenFileName(this, u"Selecione o XML"_s, m_workFolder,
                                                                 u"XML (*.xml *.XML);;Todos os arquivos (*)"_s);
    // A cancelled choice leaves the list of the previous file on show.
    if (!path.isEmpty())
        check(path);
}

// openFor passes its work folder as programFolder here, so that is where the answers are looked
// up.
std::optional<QString> VerificationDialog::savedAnswer(const PageDescription &page, const QString &programFolder,
                                                       const QString &editText)
{
    switch (page.document) {
    case DocumentKind::EndToEndTest: return BrowserDocuments::endToEndAnswer(programFolder);
    case DocumentKind::Sale: return BrowserDocuments::savedSale(programFolder, editText);
    case DocumentKind::Cancellation: return BrowserDocuments::savedCancellation(programFolder, editText);
    case DocumentKind::None:
    case DocumentKind::Network: break;
    }
    return std::nullopt;
}

void VerificationDialog::openFor(const PageDescription &page, const QString &programFolder, const QString &workFolder,
                                 const QString &editText, QWidget *window)
{
    const std::optional<QString> path = savedAnswer(page, workFolder, editText);
    if (!path)
        return;
    auto *dialog = new VerificationDialog(programFolder, workFolder, window);
    // No pointer to the dialog is kept: it frees itself when closed, and each call that finds an
    // answer opens another one.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->check(*path);
    dialog->QDialog::show();
}

void VerificationDialog::display(const VerificationResult &result, const QString &path)
{
    m_result = result;
    m_file->setText(u"Arquivo: "_s + QDir::toNativeSeparators(path));
    // Cleared ahead of the refusal branch, so a refused file does not show the previous file's
    // items.
    m_list->clear();
    if (result.refused()) {
        m_summary->setText(u"Não é um CFe nem um CFeCanc emitido: "_s + result.refusal);
        m_list->setAccessibleDescription(m_summary->text());
        return;
    }
    int failed = 0, unverified = 0, ok = 0;
    // The conditional picks one of the three counters and increments it; a verdict that is neither
    // Failed nor NotVerified counts as ok.
    for (const VerificationCheck &check : result.checks)
        ++(check.verdict == Verdict::Failed ? failed : check.verdict == Verdict::NotVerified ? unverified : ok);
    const QString what = result.document == VerificationResult::Document::Cancellation ? u"CFeCanc"_s : u"CFe"_s;
    // The two-argument arg fills %1 and %2 together; each later arg fills the lowest number left.
    // The counts change order between the texts: 2 failed, 1 unverified and 5 ok give "2 FALHA, 1
    // NÃO VERIFICADO, 5 OK", while 0, 1 and 5 give "5 OK, 1 NÃO VERIFICADO".
    m_summary->setText(
        failed > 0
            ? u"%1 %2: %3 FALHA, %4 NÃO VERIFICADO, %5 OK"_s.arg(what, result.id).arg(failed).arg(unverified).arg(ok)
            : u"%1 %2: nenhum item falhou (%3 OK, %4 NÃO VERIFICADO)"_s.arg(what, result.id).arg(ok).arg(unverified));
    m_list->setAccessibleDescription(m_summary->text());
    for (const VerificationCheck &check : result.failuresFirst()) {
        // Giving the list as parent appends the item and makes the list its owner; clear() deletes
        // it.
        auto *item = new QListWidgetItem(check.line(), m_list);
        const Colours colours = coloursOf(check.verdict);
        item->setForeground(colours.text);
        item->setBackground(colours.background);
        item->setData(Qt::AccessibleTextRole, VerificationCheck::verdictText(check.verdict) + u", "_s +
                                                  VerificationCheck::kindName(check.kind) + u": "_s + check.reason);
        item->setToolTip(check.reason);
    }
    // Makes the first item current without selecting it: the keyboard starts there and no
    // selection colour covers the verdict's.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

} // namespace kovrex::ui
