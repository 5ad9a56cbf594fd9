#include "ui/TFKovrex.h"

#include "app/Startup.h"
#include "base/PageCatalogue.h"
#include "base/SystemClock.h"
#include "base/Utf8Text.h"
#include "ui/AnswerView.h"
#include "ui/CnpjEdit.h"
#include "ui/CommandPage.h"
#include "ui/DesktopHabits.h"
#include "ui/DesktopShell.h"
#include "ui/ElidedLabel.h"
#include "ui/PathEdit.h"
#include "ui/RadioGroup.h"
#include "ui/ReceiptButton.h"
#include "ui/ReceiptVerification.h"
#include "ui/VerificationButton.h"
#include "ui/VerificationDialog.h"
#include "ui/WidgetDialogs.h"
#include "ui/WindowLook.h"
#include "ui/WindowOutput.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kovrex::ui {

namespace {

// The laid-out sizes at 100 % (WindowLook::scaled); each is a minimum, grown where a text needs it.
constexpr int kWindowWidth = 711;
constexpr int kWindowHeight = 584;
constexpr int kLeftColumnWidth = 145;
constexpr int kLeftButtonWidth = 143;
constexpr int kLeftButtonHeight = 28;
constexpr int kStatusBarHeight = 19;
constexpr std::array<int, 3> kPanelWidths{250, 150, 100};

int panelWidth(std::size_t panel)
{
    return WindowLook::scaled(kPanelWidths[panel]);
}

// What each left-column button is for, in one line (its tool tip).
QString purposeOf(const QString &function)
{
    static const QHash<QString, QString> purposes{
        {u"ConsultarSAT"_s, u"Verifica se o SAT está ligado e respondendo."_s},
        {u"ConfigurarInterfaceDeRede"_s, u"Configura a rede do SAT: IP, DNS e proxy."_s},
        {u"AtivarSAT"_s, u"Ativa o SAT para o contribuinte (CNPJ e UF)."_s},
        {u"AssociarAssinatura"_s, u"Vincula o SAT ao aplicativo comercial pela assinatura da software house."_s},
        {u"TesteFimAFim"_s, u"Envia uma venda de teste, sem valor fiscal, até a SEFAZ e de volta."_s},
        {u"ConsultarStatusOperacional"_s, u"Mostra o estado operacional do SAT."_s},
        {u"TrocarCodigoDeAtivacao"_s, u"Troca o código de ativação, com o código atual ou o de emergência."_s},
        {u"ExtrairLogs"_s, u"Extrai e decodifica o log do SAT."_s},
        {u"EnviarDadosVenda"_s, u"Envia uma venda (CF-e) para o SAT emitir."_s},
        {u"CancelarUltimaVenda"_s, u"Cancela a última venda emitida pelo SAT."_s},
        {u"ConsultarNumeroSessao"_s, u"Mostra de novo a resposta de uma sessão anterior, pelo número."_s},
        {u"ConsultarUltimaSessaoFiscal"_s, u"Mostra a última venda ou o último cancelamento do SAT."_s},
        {u"BloquearSAT"_s, u"Bloqueia o SAT: nenhuma venda é emitida até o desbloqueio."_s},
        {u"DesbloquearSAT"_s, u"Desbloqueia o SAT bloqueado pelo contribuinte."_s},
        {u"AtualizarSoftwareSAT"_s, u"Atualiza o software do SAT."_s},
        {u"SetDriver"_s, u"Comando e valor de configuração do driver (esta página não chama a biblioteca)."_s},
    };
    return purposes.value(function);
}

QString withSeparator(const QString &dir)
{
    return dir.endsWith(QLatin1Char('/')) || dir.endsWith(QDir::separator()) ? dir : dir + QLatin1Char('/');
}

} // namespace

TFKovrex::TFKovrex(QWidget *parent) : TFKovrex(Options{}, parent) {}

TFKovrex::TFKovrex(const Options &options, QWidget *parent) : QMainWindow(parent)
{
    m_programFile = options.programFile.isEmpty() ? QCoreApplication::applicationFilePath() : options.programFile;
    m_programDir =
        withSeparator(options.programDir.isEmpty() ? QCoreApplication::applicationDirPath() : options.programDir);
    if (options.dialogs) {
        m_dialogs = options.dialogs;
    } else {
        m_ownDialogs = std::make_unique<WidgetDialogs>(this);
        m_dialogs = m_ownDialogs.get();
    }
    if (options.clock) {
        m_clock = options.clock;
    } else {
        m_ownClock = std::make_unique<SystemClock>();
        m_clock = m_ownClock.get();
    }
    if (options.shell) {
        m_shell = options.shell;
    } else {
        m_ownShell = std::make_unique<DesktopShell>();
        m_shell = m_ownShell.get();
    }

    m_output = std::make_unique<WindowOutput>(*this);
    m_session = std::make_unique<WorkbenchSession>(m_programDir, *m_output, *m_clock);

    m_deferPages = options.deferPages;
    m_settingsFile = options.settingsFile;
    buildWindow();
    // The program shows its window first and runs the start-up sequence right after the first
    // paint (the same checks, reports and messages, over a window already on screen); without
    // deferred pages it runs here.
    if (m_deferPages)
        m_startupPending = true;
    else
        FormCreate();
    // Placed before it is shown, so that it appears where it belongs; placed again once the window
    // system has given it a frame.
    placeOnScreen();
}

TFKovrex::~TFKovrex()
{
    // The session waits for a running call when it is destroyed; its answer no longer reaches the
    // window.
    m_session.reset();
    saveGeometryTo(m_settingsFile);
}

// --- Layout --------------------------------------------------------------------------------------

void TFKovrex::buildWindow()
{
    setObjectName(u"FKovrex"_s);
    setWindowTitle(u"Kovrex_030002  "_s);
    setFont(WindowLook::defaultFont());
    resize(WindowLook::scaled(kWindowWidth), WindowLook::scaled(kWindowHeight));
    m_habits = new DesktopHabits(this);

    // The left column and the page area scroll together when the window is smaller than they
    // need (a small screen, large text); the status bar stays in view below them.
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(u"AreaRolagem"_s);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setWidgetResizable(true);
    // Made inside the window (the scroll area takes it below), so that the left column's buttons
    // have the window's font when their captions are fitted.
    auto *central = new QWidget(this);
    central->setObjectName(u"CentralWidget"_s);
    auto *layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_leftColumn = buildLeftColumn(central);
    layout->addWidget(m_leftColumn);

    m_pageControl = new QStackedWidget(central);
    m_pageControl->setObjectName(u"PageControl"_s);
    for (int index = 0; index < PageCatalogue::kPageCount; ++index) {
        // A placeholder holds the place of a command page, which is built later; the page
        // without a command is the start picture.
        if (PageCatalogue::isCommandPage(index))
            m_pageControl->addWidget(new QWidget(m_pageControl));
        else
            m_pageControl->addWidget(buildStartPage());
    }
    // The page that the layout selects first; start-up brings the start picture forward.
    m_pageControl->setCurrentIndex(PageCatalogue::kFirstLayoutPage);
    layout->addWidget(m_pageControl, 1);
    m_scrollArea->setWidget(central);
    setCentralWidget(m_scrollArea);
    for (QScrollBar *bar : {m_scrollArea->horizontalScrollBar(), m_scrollArea->verticalScrollBar()})
        WindowLook::applyScrollBarLook(*bar, QApplication::palette());

    buildStatusBar();

    // F1: the page's "Descrição".
    auto *help = new QShortcut(QKeySequence::HelpContents, this);
    help->setObjectName(u"AtalhoAjuda"_s);
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, &TFKovrex::showDescription);

    if (!m_deferPages)
        ensurePages();
}

void TFKovrex::ensurePages()
{
    if (m_pagesBuilt)
        return;
    m_pagesBuilt = true;
    const int current = m_pageControl->currentIndex();
    for (int index = 0; index < PageCatalogue::kPageCount; ++index) {
        const PageDescription *description = PageCatalogue::page(index);
        if (!description)
            continue;
        QWidget *placeholder = m_pageControl->widget(index);
        auto *page = new CommandPage(*description, m_pageControl);
        m_pages[static_cast<std::size_t>(index)] = page;
        m_pageControl->insertWidget(index, page);
        m_pageControl->removeWidget(placeholder);
        delete placeholder;
    }
    m_pageControl->setCurrentIndex(current);
    connectPages();

    // What start-up gave the pages before they existed.
    if (m_ufPending)
        fillUF(m_pendingUf, m_pendingUfSelected);
    for (const auto &[view, path] : std::as_const(m_pendingHelp))
        loadHelp(view, path);
    m_pendingUf.clear();
    m_pendingHelp.clear();
    m_ufPending = false;
}

bool TFKovrex::event(QEvent *event)
{
    // The window is on screen: start-up, the start picture and the pages right after its first
    // paint.
    if (event->type() == QEvent::Paint && m_startupPending) {
        m_startupPending = false;
        QMetaObject::invokeMethod(
            this,
            [this] {
                loadStartPicture();
                FormCreate();
                ensurePages();
            },
            Qt::QueuedConnection);
    } else if (event->type() == QEvent::Paint && !m_pagesBuilt) {
        QMetaObject::invokeMethod(this, &TFKovrex::ensurePages, Qt::QueuedConnection);
    }
    return QMainWindow::event(event);
}

// A caption wider than its button with the font at hand (a fallback of the window's font may be
// wider) is set a pixel smaller at a time, down to the size Tahoma would draw it in, until it
// leaves a margin on both sides; what is still wider widens the column.
void TFKovrex::fitCaption(QPushButton &button, int width)
{
    constexpr int kMargin = 5;
    QFont font = button.font();
    if (font.pixelSize() <= 0)
        return;
    const int smallest = font.pixelSize() - std::max(1, font.pixelSize() / 8);
    while (QFontMetrics(font).horizontalAdvance(button.text()) > width - 2 * kMargin && font.pixelSize() > smallest) {
        font.setPixelSize(font.pixelSize() - 1);
        button.setFont(font);
    }
}

QWidget *TFKovrex::buildLeftColumn(QWidget *parent)
{
    // Made inside the window, so that its buttons have the window's font when their captions
    // are fitted.
    auto *column = new QWidget(parent);
    column->setObjectName(u"PanelBtns"_s);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(1, 0, 1, 0);
    layout->setSpacing(0);

    m_rgLayout = new RadioGroup(u"rgLayout"_s, u"Layout"_s, {u"0.07"_s, u"0.08"_s}, Qt::Horizontal, column);
    m_rgLayout->setItemIndex(1);
    m_rgLayout->setToolTip(u"Layout do CF-e: escolhe os schemas (0.07 ou 0.08) com que \"Validar xml\" valida."_s);
    layout->addWidget(m_rgLayout);

    // The current page stays marked in the column: the buttons are exclusive toggles.
    m_pageButtons = new QButtonGroup(column);
    m_pageButtons->setExclusive(true);
    std::vector<QPushButton *> buttons;
    auto addButton = [&](const QString &name, const QString &caption, const QString &tip) {
        auto *button = new QPushButton(caption, column);
        button->setObjectName(name);
        button->setAutoDefault(false);
        button->setToolTip(tip);
        layout->addWidget(button);
        buttons.push_back(button);
        return button;
    };
    for (int page : PageCatalogue::leftColumnOrder()) {
        const PageDescription *d = PageCatalogue::page(page);
        QPushButton *button = addButton(d->leftButton, d->function, purposeOf(d->function));
        button->setCheckable(true);
        m_pageButtons->addButton(button, page);
        connect(button, &QPushButton::clicked, this, [this, page] { enterPage(page); });
    }
    connect(addButton(PageCatalogue::exitButton(), u"Sair"_s, u"Fecha o programa."_s), &QPushButton::clicked, this,
            &TFKovrex::BtnSairClick);
    layout->addStretch(1);

    // One width for all: the laid-out one, or the widest caption's with its margins.
    int width = WindowLook::scaled(kLeftButtonWidth);
    for (QPushButton *button : buttons)
        fitCaption(*button, width);
    for (QPushButton *button : buttons)
        width = std::max(width, QFontMetrics(button->font()).horizontalAdvance(button->text()) + 12);
    const int height = std::max(WindowLook::scaled(kLeftButtonHeight), QFontMetrics(font()).height() + 10);
    for (QPushButton *button : buttons)
        button->setFixedSize(width, height);
    m_rgLayout->setFixedWidth(width);
    column->setFixedWidth(width + (kLeftColumnWidth - kLeftButtonWidth));
    return column;
}

QWidget *TFKovrex::buildStartPage()
{
    auto *page = new QWidget;
    page->setObjectName(PageCatalogue::startPageName());
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *image = new QLabel(page);
    image->setObjectName(u"Image1"_s);
    image->setAlignment(Qt::AlignCenter);
    // Decoded now, or after the first paint when start-up waits for it.
    if (!m_deferPages)
        image->setPixmap(QPixmap(u":/kovrex/StartPicture.jpg"_s));
    image->setAccessibleName(u"Kovrex"_s);
    image->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout->addWidget(image);
    return page;
}

void TFKovrex::loadStartPicture()
{
    if (auto *image = findChild<QLabel *>(u"Image1"_s); image && image->pixmap().isNull())
        image->setPixmap(QPixmap(u":/kovrex/StartPicture.jpg"_s));
}

void TFKovrex::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(u"StatusBar"_s);
    bar->setAccessibleName(u"Barra de status"_s);
    bar->setMinimumHeight(std::max(WindowLook::scaled(kStatusBarHeight), QFontMetrics(font()).height() + 6));
    bar->setContentsMargins(3, 0, 3, 0);
    static const std::array<QString, 3> texts{u"Kovrex - Zorlen Rozivovoziz"_s, u"Versão:"_s, u"Versão da DLL:"_s};
    // What each panel is, for screen readers (their name is the text they show).
    static const std::array<QString, 3> kPanelNames{u"Programa"_s, u"Versão do programa"_s,
                                                    u"Versão da biblioteca do SAT"_s};
    static const std::array<Qt::Alignment, 3> alignments{Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignCenter,
                                                         Qt::AlignRight | Qt::AlignVCenter};
    for (std::size_t i = 0; i < m_panels.size(); ++i) {
        auto *panel = new QLabel(texts[i], bar);
        panel->setObjectName(u"StatusPanel%1"_s.arg(i));
        panel->setAccessibleDescription(kPanelNames[i]);
        // The laid-out width, wider only when a version text would not fit.
        panel->setMinimumWidth(std::max(panelWidth(i), panel->sizeHint().width()));
        panel->setAlignment(alignments[i]);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        bar->addWidget(panel);
        m_panels[i] = panel;
    }
    // What the running call is and how long it has taken; cut with "…" when the window is too
    // narrow, whole in its tool tip and for screen readers.
    m_callLabel = new ElidedLabel(bar);
    m_callLabel->setObjectName(u"LblChamada"_s);
    m_callLabel->setAccessibleDescription(u"Chamada em andamento"_s);
    m_callLabel->hide();
    bar->addWidget(m_callLabel, 1);
    m_callBar = new QProgressBar(bar);
    m_callBar->setObjectName(u"BarChamada"_s);
    m_callBar->setAccessibleName(u"Chamada em andamento"_s);
    m_callBar->setRange(0, 0); // busy: no known end
    m_callBar->setTextVisible(false);
    m_callBar->setFixedSize(WindowLook::scaled(60), WindowLook::scaled(12));
    m_callBar->hide();
    bar->addPermanentWidget(m_callBar);

    // Where the files go, when that is not the program folder (cut with "…", whole in its tool tip).
    m_folderLabel = new ElidedLabel(bar);
    m_folderLabel->setObjectName(u"StatusPasta"_s);
    m_folderLabel->setAccessibleDescription(u"Pasta de trabalho"_s);
    m_folderLabel->hide();
    bar->addWidget(m_folderLabel, 1);

    m_callTimer = new QTimer(this);
    m_callTimer->setInterval(250);
    connect(m_callTimer, &QTimer::timeout, this, &TFKovrex::updateCallStatus);
}

void TFKovrex::connectPages()
{
    for (CommandPage *page : m_pages) {
        if (page)
            connectPage(page);
    }
}

void TFKovrex::connectPage(CommandPage *page)
{
    const int n = page->index();
    connect(page->btnMostra(), &QPushButton::clicked, this, [this, n] { BtnMostra_NClick(n); });
    connect(page->btnExecuta(), &QPushButton::clicked, this, [this, n] { BtnExecuta_NClick(n); });
    if (page->btnAnalisa())
        connect(page->btnAnalisa(), &QPushButton::clicked, this, [this, n] { BtnAnalisa_NClick(n); });

    if (auto *folder = page->findChild<QPushButton *>(CommandPage::openFolderButton(n)))
        connect(folder, &QPushButton::clicked, this, &TFKovrex::openWorkFolder);

    // The further buttons: the pickers are the window's, the rest the session's.
    for (const ButtonDescription &b : page->description().buttons) {
        auto *button = page->findChild<QPushButton *>(b.objectName);
        if (!button)
            continue;
        if (b.action == ButtonAction::PickFile) {
            connect(button, &QPushButton::clicked, this, [this, edit = b.besideInput] { pickFile(edit); });
            continue;
        }
        connect(button, &QPushButton::clicked, this,
                [this, n, name = b.objectName] { m_session->pressButton(n, name, readInputs(n), layoutIndex()); });
    }
    // "Extrato" on the response strips of the pages that save an emitted document; its window gets
    // "Conferir" too.
    if (ReceiptButton *receipt = ReceiptButton::attach(page, [this] { return m_session->workFolder().path; })) {
        connect(receipt->button(), &QPushButton::clicked, this, [this, receipt] {
            ReceiptVerification::attach(receipt->window(), m_session->programFolder(),
                                        [this] { return m_session->workFolder().path; });
        });
    }

    // "Conferir" beside it: the checks of the same document.
    if (auto *answer = page->findChild<QPushButton *>(u"BtnNaveg_%1"_s.arg(n))) {
        auto *verify = new VerificationButton(n, answer, nullptr);
        if (!page->addStripButton(verify))
            delete verify;
        else
            connect(verify, &QPushButton::clicked, this, [this, page] {
                VerificationDialog::openFor(page->description(), m_session->programFolder(),
                                            m_session->workFolder().path,
                                            readInputs(page->index()).text(page->description().documentEdit), this);
            });
    }

    // The inputs whose changes have rules: the session is told with the page as it then stands.
    for (QWidget *control : page->inputs()) {
        const QString name = control->objectName();
        if (!WorkbenchSession::followsInput(page->description(), name))
            continue;
        const auto changed = [this, n, name] { m_session->inputChanged(n, name, readInputs(n)); };
        if (auto *edit = qobject_cast<QLineEdit *>(control)) {
            connect(edit, &QLineEdit::textChanged, this, changed);
        } else if (auto *check = qobject_cast<QCheckBox *>(control)) {
            connect(check, &QCheckBox::toggled, this, changed);
        } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
            // A change of item and a change of the typed text both count.
            connect(combo, &QComboBox::currentIndexChanged, this, changed);
            connect(combo, &QComboBox::editTextChanged, this, changed);
        }
    }
}

void TFKovrex::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_placed) {
        m_placed = true;
        placeOnScreen();
    }
}

void TFKovrex::placeOnScreen()
{
    const QScreen *s = screen();
    if (!s)
        return;
    const QRect available = s->availableGeometry();
    // What the window system adds around the window (none known before it is on screen).
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                           frame.bottom() - inner.bottom());
    const QSize room = available.marginsRemoved(margins).size();

    QSize size = this->size();
    QPoint savedPosition;
    bool restored = false;
    if (!m_settingsFile.isEmpty()) {
        const QSettings settings(m_settingsFile, QSettings::IniFormat);
        const QRect saved = settings.value(u"janela/geometria"_s).toRect();
        if (saved.isValid() && available.intersects(saved)) {
            size = saved.size();
            restored = true;
            savedPosition = saved.topLeft();
        }
    }
    if (!restored) {
        // Room for the content as laid out (large text widens it), within the screen.
        const QSize content = m_scrollArea->widget()->minimumSizeHint();
        size = size.expandedTo(QSize(content.width(), content.height() + statusBar()->sizeHint().height()));
    }
    size = size.boundedTo(room);

    QRect placed(QPoint(), size.grownBy(margins));
    if (restored)
        placed.moveTopLeft(savedPosition - QPoint(margins.left(), margins.top()));
    else
        placed.moveCenter(available.center());
    // The whole frame on screen, title bar included.
    placed.moveLeft(std::clamp(placed.left(), available.left(),
                               std::max(available.left(), available.right() - placed.width() + 1)));
    placed.moveTop(
        std::clamp(placed.top(), available.top(), std::max(available.top(), available.bottom() - placed.height() + 1)));
    setGeometry(placed.marginsRemoved(margins));
}

void TFKovrex::saveGeometryTo(const QString &file) const
{
    if (file.isEmpty() || isMaximized() || isFullScreen() || !m_placed)
        return;
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(u"janela/geometria"_s, QRect(geometry().topLeft(), size()));
}

// --- Start-up --------------------------------------------------------------------------------------

void TFKovrex::FormCreate()
{
    kovrex::FormCreate(m_programFile, m_programDir, m_library, *this);
    m_session->setEntryPoints(m_library.entryPoints());
    updateWorkFolderStatus();
    // A start-up that ended early leaves a command page in front.
    if (PageCatalogue::isCommandPage(m_pageControl->currentIndex()))
        ensurePages();
}

void TFKovrex::updateWorkFolderStatus()
{
    const QString text = m_session->workFolder().description();
    m_folderLabel->setFullText(text);
    m_folderLabel->setVisible(!text.isEmpty());
}

void TFKovrex::openWorkFolder()
{
    // The folder the answers are saved in, made when it is not there yet.
    const QString folder = m_session->workFolder().path + u"Retornos"_s;
    QDir().mkpath(folder);
    if (!m_shell->tryOpen(folder))
        m_dialogs->warning(
            u"Não foi possível abrir a pasta %1: o sistema não encontrou um programa para abri-la."_s.arg(
                QDir::toNativeSeparators(folder)));
}

void TFKovrex::setStatusPanel(int panel, const QString &text)
{
    if (panel < 0 || panel >= static_cast<int>(m_panels.size()))
        return;
    QLabel *label = m_panels[static_cast<std::size_t>(panel)];
    label->setText(text);
    // The laid-out width, or the text's when wider: the call display beside the panels never
    // squeezes a version out of sight.
    label->setMinimumWidth(std::max(panelWidth(static_cast<std::size_t>(panel)), label->sizeHint().width()));
}

void TFKovrex::disableButton(const QString &objectName)
{
    if (auto *button = findChild<QPushButton *>(objectName))
        button->setEnabled(false);
}

void TFKovrex::showMessage(const QString &text)
{
    m_dialogs->warning(text);
}

void TFKovrex::showError(const QString &text)
{
    m_dialogs->error(text);
}

void TFKovrex::loadHelp(const QString &viewName, const QString &filePath)
{
    if (!m_pagesBuilt) {
        m_pendingHelp.append({viewName, filePath});
        return;
    }
    for (CommandPage *page : m_pages) {
        if (page && page->description().helpView == viewName) {
            page->loadHelp(filePath);
            return;
        }
    }
}

void TFKovrex::fillUF(const QStringList &items, int selected)
{
    if (!m_pagesBuilt) {
        m_ufPending = true;
        m_pendingUf = items;
        m_pendingUfSelected = selected;
        return;
    }
    if (auto *combo = findChild<QComboBox *>(u"cboUF"_s)) {
        combo->clear();
        combo->addItems(items);
        combo->setCurrentIndex(selected);
    }
}

void TFKovrex::showPage(int page)
{
    if (PageCatalogue::isCommandPage(page))
        ensurePages();
    if (page >= 0 && page < m_pageControl->count())
        m_pageControl->setCurrentIndex(page);
    markPage(page);
}

void TFKovrex::markPage(int page)
{
    if (QAbstractButton *button = m_pageButtons->button(page)) {
        button->setChecked(true);
        return;
    }
    // No command page in front (the start picture): no button marked.
    if (QAbstractButton *checked = m_pageButtons->checkedButton()) {
        m_pageButtons->setExclusive(false);
        checked->setChecked(false);
        m_pageButtons->setExclusive(true);
    }
}

void TFKovrex::showDescription()
{
    CommandPage *page = commandPage(m_pageControl->currentIndex());
    if (!page || !page->hasHelp())
        return;
    page->subPages()->setCurrentIndex(CommandPage::kDescricao);
    page->helpView()->setFocus(Qt::ShortcutFocusReason);
}

// --- Accessors -------------------------------------------------------------------------------------

CommandPage *TFKovrex::commandPage(int page) const
{
    if (page < 0 || page >= static_cast<int>(m_pages.size()))
        return nullptr;
    return m_pages[static_cast<std::size_t>(page)];
}

int TFKovrex::layoutIndex() const
{
    return m_rgLayout->itemIndex();
}

bool TFKovrex::OpenURL(const QString &url)
{
    return m_shell->tryOpen(url);
}

// --- Navigation ------------------------------------------------------------------------------------

void TFKovrex::enterPage(int index)
{
    ensurePages();
    CommandPage *page = commandPage(index);
    if (!page || isCallRunning())
        return;
    const PageDescription &description = page->description();
    // The command memo: empty, read-only, normal colours; the response memo empty.
    m_output->setCommandLines(index, {});
    page->memoComando()->setReadOnly(true);
    // Read-only keeps the keyboard's caret and selection.
    page->memoComando()->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    page->memoComando()->setPalette(QPalette());
    page->memoResposta()->clear();
    // "Executar" waits for a "Mostrar" on this page. An "Analisar" without an action is left as
    // it is.
    page->btnExecuta()->setEnabled(false);
    if (page->btnAnalisa() && description.analysis != AnalysisKind::None)
        page->btnAnalisa()->setEnabled(true);
    // The sample sale, the session number offered.
    m_session->enterPage(index);
    m_pageControl->setCurrentIndex(index);
    markPage(index);
    // "Descrição" only with a loaded help text.
    const bool hasHelp = page->hasHelp();
    page->subPages()->setTabVisible(CommandPage::kDescricao, hasHelp);
    // A hidden tab stays in the tab bar for screen readers: disabled, it cannot be activated.
    page->subPages()->setTabEnabled(CommandPage::kDescricao, hasHelp);
    page->subPages()->setCurrentIndex(hasHelp ? CommandPage::kDescricao : CommandPage::kComando);
    if (!description.entryFocus.isEmpty()) {
        if (auto *control = page->findChild<QWidget *>(description.entryFocus))
            control->setFocus(Qt::OtherFocusReason);
    }
}

void TFKovrex::BtnSairClick()
{
    if (isCallRunning() && !mayCloseDuringCall(true))
        return;
    close();
}

// --- Show and execute -------------------------------------------------------------------------------

PageInputs TFKovrex::readInputs(int index) const
{
    PageInputs inputs;
    const CommandPage *page = commandPage(index);
    if (!page)
        return inputs;
    for (QWidget *control : page->inputs()) {
        const QString name = control->objectName();
        if (auto *cnpj = qobject_cast<CnpjEdit *>(control)) {
            inputs.texts.insert(name, cnpj->digits());
        } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
            inputs.texts.insert(name, edit->text());
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(control)) {
            inputs.texts.insert(name, memo->toPlainText());
        } else if (auto *check = qobject_cast<QCheckBox *>(control)) {
            inputs.checks.insert(name, check->isChecked());
        } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
            inputs.texts.insert(name, combo->currentText());
            inputs.items.insert(name, CommandPage::itemIndex(combo));
            if (name == u"cboUF"_s)
                inputs.ufIndex = combo->currentIndex();
        }
    }
    return inputs;
}

void TFKovrex::BtnMostra_NClick(int index)
{
    m_session->mostrar(index, readInputs(index));
}

void TFKovrex::BtnExecuta_NClick(int index)
{
    m_session->executar(index, readInputs(index));
}

void TFKovrex::BtnAnalisa_NClick(int index)
{
    m_session->analisar(index, readInputs(index));
}

void TFKovrex::setCallRunning(int index, const QString &functionName)
{
    CommandPage *page = commandPage(index >= 0 ? index : m_callPage);
    const bool running = index >= 0;
    m_callPage = index;
    // The control that started the call ("Executar", mostly) loses the focus while it is
    // disabled; Qt hands it to the next control that takes it (the layout's radio buttons, where
    // one Space would change the schemas). It gets it back when the call is over, before any
    // message box of the answer.
    if (running)
        m_focusBeforeCall = QApplication::focusWidget();
    // The left column is locked while the call runs, all but "Sair", which can still end the
    // program; the buttons it locked (and only those) are enabled again afterwards.
    if (running) {
        for (QWidget *control : m_leftColumn->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (control->objectName() != PageCatalogue::exitButton() && control->isEnabled()) {
                control->setEnabled(false);
                m_disabledForCall.append(control);
            }
        }
    } else {
        for (const QPointer<QWidget> &control : std::exchange(m_disabledForCall, {})) {
            if (control)
                control->setEnabled(true);
        }
    }
    if (page) {
        if (auto *panel = page->findChild<QWidget *>(page->description().panelName))
            panel->setEnabled(!running);
        if (auto *strip = page->findChild<QWidget *>(page->description().responseStrip()))
            strip->setEnabled(!running);
    }
    // The call's status takes the room of the two version panels while it runs.
    m_panels[1]->setVisible(!running);
    m_panels[2]->setVisible(!running);
    if (running) {
        m_callLabel->setProperty("function", functionName);
        updateCallStatus();
        m_callLabel->show();
        m_callBar->show();
        m_callTimer->start();
    } else {
        m_callTimer->stop();
        m_callLabel->hide();
        m_callBar->hide();
        m_callLabel->clearText();
        if (m_focusBeforeCall && m_focusBeforeCall->isEnabled() && m_focusBeforeCall->isVisible())
            m_focusBeforeCall->setFocus(Qt::OtherFocusReason);
        m_focusBeforeCall = nullptr;
    }
}

void TFKovrex::updateCallStatus()
{
    const QString function = m_callLabel->property("function").toString();
    const qint64 seconds = m_session->runningElapsedMs() / 1000;
    if (m_closeWhenIdle)
        m_callLabel->setFullText(u"Fechando após a resposta de %1… %2 s"_s.arg(function).arg(seconds));
    else
        m_callLabel->setFullText(u"%1… %2 s"_s.arg(function).arg(seconds));
}

void TFKovrex::closeIfAsked()
{
    if (m_closeWhenIdle)
        close();
}

bool TFKovrex::mayCloseDuringCall(bool fromSair)
{
    if (!fromSair && !m_closeWhenIdle) {
        // The device is still working: the window closes as soon as its answer is in.
        m_closeWhenIdle = true;
        updateCallStatus();
        return false;
    }
    const QString function = m_callLabel->property("function").toString();
    const qint64 seconds = m_session->runningElapsedMs() / 1000;
    if (!m_dialogs->confirm(u"A chamada de %1 não retornou há %2 s. Fechar mesmo assim? O resultado da chamada será "
                            u"perdido."_s.arg(function)
                                .arg(seconds))) {
        m_closeWhenIdle = true;
        updateCallStatus();
        return false;
    }
    // The call may never return: the program ends without waiting for the worker thread. What
    // the window owns is its controls' state, which nothing keeps; the files of earlier calls
    // were written when their answers came.
    m_session->abandonRunningCall();
    m_closeWhenIdle = false;
    setCallRunning(-1, QString());
    return true;
}

void TFKovrex::closeEvent(QCloseEvent *event)
{
    if (isCallRunning() && !mayCloseDuringCall(false)) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

// --- File pickers -----------------------------------------------------------------------------------

QString TFKovrex::startFolder(const QString &editName) const
{
    // The folder last used for this input, while it exists.
    if (!m_settingsFile.isEmpty()) {
        const QString last = QSettings(m_settingsFile, QSettings::IniFormat).value(u"pastas/"_s + editName).toString();
        if (!last.isEmpty() && QFileInfo(last).isDir())
            return last;
    }
    // Else: emitted documents (the cancellation page's input) where the window saved them; sales
    // among the examples shipped with the program.
    const QString folder =
        editName == u"EdtXml_9"_s ? m_session->workFolder().path + u"Retornos"_s : m_programDir + u"exemplos"_s;
    return QFileInfo(folder).isDir() ? folder : m_programDir;
}

void TFKovrex::pickFile(const QString &editName)
{
    auto *edit = findChild<PathEdit *>(editName);
    if (!edit || isCallRunning())
        return;
    m_dialogs->setOpenFolder(startFolder(editName));
    const QString path = m_dialogs->openFile(u"Selecione o XML"_s, u"Arquivos XML (*.xml)"_s);
    if (path.isEmpty())
        return;
    if (!m_settingsFile.isEmpty())
        QSettings(m_settingsFile, QSettings::IniFormat)
            .setValue(u"pastas/"_s + editName, QFileInfo(path).absolutePath());
    // Two assignments, so the edit's change handler first sees no file, then the new one.
    edit->setPickedPath(QString());
    edit->setPickedPath(QDir::toNativeSeparators(path));
}

} // namespace kovrex::ui
