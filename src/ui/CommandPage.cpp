#include "ui/CommandPage.h"

#include "ui/AnswerView.h"
#include "ui/CnpjEdit.h"
#include "ui/CommandMemo.h"
#include "ui/FlowLayout.h"
#include "ui/HelpViewAccessible.h"
#include "ui/PathEdit.h"
#include "ui/RadioGroup.h"
#include "ui/WindowLook.h"

#include "richtext/RtfReader.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextOption>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kovrex::ui {

namespace {

constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kTitleHeight = 25;
constexpr int kStripHeight = 26;

// Sets both colours of a pair: the text (WindowText) and what is behind it (Window), for the
// active and the inactive window; the disabled text when given.
void setColours(QWidget *widget, const QColor &background, const QColor &text, const QColor &disabled = {})
{
    QPalette palette = widget->palette();
    if (background.isValid()) {
        palette.setColor(QPalette::Window, background);
        widget->setAutoFillBackground(true);
    }
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, text);
    if (disabled.isValid()) {
        palette.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
        palette.setColor(QPalette::Disabled, QPalette::Text, disabled);
        palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
    } else {
        palette.setColor(QPalette::Disabled, QPalette::WindowText, text);
    }
    widget->setPalette(palette);
}

// A button's size: the laid-out one, or what its caption needs in the font at hand.
QSize buttonSize(const QPushButton *button, int width, int height)
{
    const QFontMetrics metrics(button->font());
    return {std::max(WindowLook::scaled(width), metrics.horizontalAdvance(button->text()) + WindowLook::scaled(16)),
            std::max(WindowLook::scaled(height), metrics.height() + 8)};
}

int preferredWidth(const InputDescription &input)
{
    if (input.width > 0)
        return input.width;
    switch (input.kind) {
    case InputKind::CnpjEdit: return 130;
    case InputKind::PathEdit: return 260;
    case InputKind::ListCombo:
    case InputKind::EditCombo: return 150;
    case InputKind::Edit:
    case InputKind::PasswordEdit:
        return input.maxLength > 0 && input.maxLength <= 15 ? (input.maxLength <= 5 ? 60 : 100) : 200;
    case InputKind::CheckBox:
    case InputKind::RadioGroup:
    case InputKind::TextMemo:
    case InputKind::Note: return 0;
    }
    return 0;
}

// What a button of a page does, for its tool tip.
QString toolTipOf(const ButtonDescription &button)
{
    switch (button.action) {
    case ButtonAction::PickFile: return u"Escolher o arquivo XML"_s;
    case ButtonAction::OpenFile: return u"Abre o arquivo escolhido no programa que o sistema associa a XML"_s;
    case ButtonAction::ValidateXml:
        return u"Valida o arquivo escolhido contra o schema do layout (0.07 ou 0.08) marcado à esquerda"_s;
    case ButtonAction::GenerateCancellation: return u"Gera o CFeCanc (pasta Temp) a partir do CFe emitido escolhido"_s;
    case ButtonAction::OpenCancellation: return u"Abre o CFeCanc gerado na pasta Temp"_s;
    case ButtonAction::OpenAnswer: return u"Abre o documento de retorno salvo na pasta Retornos"_s;
    case ButtonAction::CancellationFromAnswer:
        return u"Gera o XML para cancelamento desta venda (pasta Para_Cancelar)"_s;
    default: break;
    }
    return {};
}

// What a note shows, said before it.
QString noteCaption(const QString &note)
{
    return note == u"LblchCanc"_s ? u"Chave de acesso:"_s : QString();
}

// The lines a text memo shows at once.
constexpr int kTextMemoLines = 6;

bool hasOwnCaption(InputKind kind)
{
    return kind == InputKind::CheckBox || kind == InputKind::RadioGroup || kind == InputKind::Note;
}

// A column without margins or spacing: its controls lie edge to edge.
QVBoxLayout *edgeToEdgeColumn(QWidget *widget)
{
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// A sub-page of the page's tab widget, named after the page's base name and its tab index.
QWidget *newSubPage(const QString &base, int tab)
{
    auto *page = new QWidget;
    page->setObjectName(base + u'_' + QString::number(tab));
    return page;
}

} // namespace

CommandPage::CommandPage(const PageDescription &description, QWidget *parent)
    : QWidget(parent), m_description(description)
{
    setObjectName(m_description.sheetName);
    const QString n = QString::number(m_description.index);

    QVBoxLayout *layout = edgeToEdgeColumn(this);

    auto *title = new QLabel(m_description.function, this);
    title->setObjectName(u"PanelTitulo_"_s + n);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(WindowLook::titleFont());
    title->setFixedHeight(std::max(WindowLook::scaled(kTitleHeight), QFontMetrics(title->font()).height() + 6));
    title->setAutoFillBackground(true);
    m_title = title;
    layout->addWidget(title);

    m_subPages = new QTabWidget(this);
    m_subPages->setObjectName(m_description.tabControlName);
    m_subPages->setAccessibleName(m_description.function);
    m_subPages->addTab(buildComando(), u"Comando"_s);
    m_subPages->addTab(buildResposta(), u"Resposta"_s);
    m_subPages->addTab(buildDescricao(), u"Descrição"_s);
    m_subPages->setCurrentIndex(kComando);
    layout->addWidget(m_subPages, 1);

    setTabOrder();
    applyLook();
}

void CommandPage::applyLook()
{
    const QPalette base = QApplication::palette();
    setColours(m_title, WindowLook::titleBackground(base), WindowLook::titleText(base));
    setColours(m_panel, WindowLook::labelBackground(base), WindowLook::labelText(base), WindowLook::disabledText(base));
    setColours(m_strip, WindowLook::headerBackground(base), WindowLook::headerText(base));
    for (QLabel *note : m_notes)
        setColours(note, {}, WindowLook::noteText(base), WindowLook::disabledText(base));
    // The help texts bring their own colours, chosen for white paper: they keep it.
    QPalette paper = m_helpView->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        paper.setColor(group, QPalette::Base, QColor(0xFF, 0xFF, 0xFF));
        paper.setColor(group, QPalette::Text, QColor(0x00, 0x00, 0x00));
    }
    m_helpView->setPalette(paper);
    // Scroll-bar handles that stand out from their groove.
    for (QScrollBar *bar : findChildren<QScrollBar *>())
        WindowLook::applyScrollBarLook(*bar, base);
}

bool CommandPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
        if (QLabel *caption = m_noteCaptions.value(watched))
            caption->setVisible(event->type() == QEvent::ShowToParent);
    }
    return QWidget::eventFilter(watched, event);
}

void CommandPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The desktop's palette changed (it reaches the page as a change of the palette it inherits); the page
    // sets its children's colours only, so this does not come back.
    if (event->type() == QEvent::PaletteChange && !m_applyingLook) {
        m_applyingLook = true;
        applyLook();
        m_applyingLook = false;
    }
}

int CommandPage::itemIndex(const QComboBox *combo)
{
    if (!combo->isEditable())
        return combo->currentIndex();
    const int current = combo->currentIndex();
    if (current >= 0 && combo->itemText(current) == combo->currentText())
        return current;
    return combo->findText(combo->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

QPlainTextEdit *CommandPage::makeMemo(const QString &objectName, const QString &accessibleName, QWidget *parent)
{
    // A caret the keyboard moves and selects with, and a find bar (Ctrl+F) that counts.
    auto *memo = new CommandMemo(parent);
    memo->setObjectName(objectName);
    memo->setAccessibleName(accessibleName);
    memo->setReadOnly(true);
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setFont(WindowLook::memoFont());
    // Tab moves on to the next control instead of being typed.
    memo->setTabChangesFocus(true);
    return memo;
}

QWidget *CommandPage::buildComando()
{
    const QString n = QString::number(m_description.index);
    QWidget *page = newSubPage(m_description.subPageBase, kComando);
    QVBoxLayout *layout = edgeToEdgeColumn(page);
    layout->addWidget(buildInputPanel());
    m_memoComando = makeMemo(u"MemoComando_"_s + n, u"Comando"_s, page);
    layout->addWidget(m_memoComando, 1);
    return page;
}

QWidget *CommandPage::buildInputPanel()
{
    const PageDescription &d = m_description;
    const QString n = QString::number(d.index);

    auto *panel = new QFrame;
    panel->setObjectName(d.panelName);
    panel->setAccessibleName(u"Campos de "_s + d.function);
    panel->setFrameShape(QFrame::Box);
    panel->setFrameShadow(QFrame::Plain);
    panel->setLineWidth(1);
    // Its colours, and the disabled captions' (readable on its background), are applyLook's.
    m_panel = panel;
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(1, 1, 1, 4);
    layout->setSpacing(4);

    // The prototype strip.
    auto *strip = new QWidget(panel);
    strip->setObjectName(u"PanelHeader_"_s + n);
    m_strip = strip;
    auto *stripLayout = new QVBoxLayout(strip);
    stripLayout->setContentsMargins(4, 2, 4, 2);
    stripLayout->setSpacing(0);
    for (qsizetype i = 0; i < d.header.size(); ++i) {
        auto *line = new QLabel(d.header[i], strip);
        line->setObjectName(u"LblHeader_%1_%2"_s.arg(n).arg(i + 1));
        line->setTextFormat(Qt::PlainText);
        line->setFont(WindowLook::headerFont());
        line->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // A window too narrow for the prototype breaks it at a blank: nothing of it is cut.
        line->setWordWrap(true);
        stripLayout->addWidget(line);
    }
    layout->addWidget(strip);

    // The inputs: labels left of their controls in one or two columns (label, control, extra
    // button per column), or, on pages that want it, labels above their controls.
    auto *grid = new QGridLayout;
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    int rows[2] = {0, 0};
    const int stride = d.labelsAbove ? 1 : 3;
    const int columnsUsed =
        std::any_of(d.inputs.begin(), d.inputs.end(), [](const InputDescription &i) { return i.column == 1; }) ? 2 : 1;

    for (const InputDescription &input : d.inputs) {
        QWidget *control = makeInput(input, panel);
        m_inputs.push_back(control);
        m_tabChain.push_back(control);

        QLabel *label = nullptr;
        if (!hasOwnCaption(input.kind)) {
            label = new QLabel(input.label, panel);
            label->setObjectName(input.labelName.isEmpty() ? u"Lbl"_s + input.objectName : input.labelName);
            label->setBuddy(control);
            if (control->accessibleName().isEmpty()) {
                QString name = QString(input.label).remove(QLatin1Char(':')).trimmed();
                // "Comando" names the command memo; an input of that caption says whose it is.
                if (name == u"Comando"_s)
                    name += u" do "_s + d.function;
                control->setAccessibleName(name);
            }
        }

        int row;
        int column;
        int span = 1;
        if (input.fullWidth) {
            row = std::max(rows[0], rows[1]);
            rows[0] = rows[1] = row + (d.labelsAbove ? 2 : 1);
            column = 0;
            span = d.labelsAbove ? columnsUsed : columnsUsed * stride - 1;
        } else {
            column = input.column * stride;
            row = rows[input.column];
            rows[input.column] += input.rowSpan > 0 ? input.rowSpan : (d.labelsAbove ? 2 : 1);
        }

        // A button standing beside this input.
        QPushButton *beside = nullptr;
        for (const ButtonDescription &b : d.buttons) {
            if (b.place == ButtonPlace::BesideInput && b.besideInput == input.objectName) {
                beside = makeButton(b.objectName, b.caption, b.enabled, false, panel);
                beside->setToolTip(toolTipOf(b));
                const QFontMetrics metrics(beside->font());
                beside->setFixedSize(
                    std::max(WindowLook::scaled(kButtonHeight), metrics.horizontalAdvance(b.caption) + 10),
                    std::max(WindowLook::scaled(21), metrics.height() + 6));
                beside->setAccessibleName(b.caption == u"..."_s ? u"Escolher arquivo"_s : b.caption);
                m_tabChain.push_back(beside);
            }
        }

        const Qt::Alignment controlAlignment =
            input.kind == InputKind::TextMemo ? Qt::Alignment() : Qt::AlignLeft | Qt::AlignVCenter;
        if (d.labelsAbove) {
            if (label)
                grid->addWidget(label, row, column, 1, span, Qt::AlignLeft | Qt::AlignBottom);
            auto *cell = new QHBoxLayout;
            cell->setSpacing(4);
            cell->addWidget(control, input.kind == InputKind::TextMemo ? 1 : 0);
            if (beside)
                cell->addWidget(beside);
            if (input.kind != InputKind::TextMemo)
                cell->addStretch(1);
            // A full-width memo reaches into the room left to the right of the inputs.
            const int cellSpan =
                input.kind == InputKind::TextMemo && input.fullWidth ? columnsUsed * stride + 1 - column : span;
            if (label)
                grid->addLayout(cell, row + 1, column, 1, cellSpan);
            else
                grid->addLayout(cell, row, column, input.rowSpan > 0 ? input.rowSpan : 2, span);
        } else if (label) {
            grid->addWidget(label, row, column, Qt::AlignLeft | Qt::AlignVCenter);
            // A full-width memo reaches into the room left to the right of the inputs.
            const int controlSpan = input.kind == InputKind::TextMemo && input.fullWidth ? columnsUsed * stride - column
                                                                                         : (span == 1 ? 1 : span - 1);
            grid->addWidget(control, row, column + 1, 1, controlSpan, controlAlignment);
            if (beside)
                grid->addWidget(beside, row, column + 2, Qt::AlignLeft | Qt::AlignVCenter);
        } else if (input.kind == InputKind::Note) {
            // A note keeps its room while hidden, so nothing below it moves when it appears, and
            // says what it is in a caption that comes and goes with it.
            QSizePolicy policy = control->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            control->setSizePolicy(policy);
            auto *cell = new QHBoxLayout;
            cell->setSpacing(6);
            if (const QString caption = noteCaption(input.objectName); !caption.isEmpty()) {
                auto *captionLabel = new QLabel(caption, panel);
                captionLabel->setObjectName(u"Lbl"_s + input.objectName);
                captionLabel->setSizePolicy(policy);
                captionLabel->setVisible(input.visible);
                control->installEventFilter(this);
                m_noteCaptions.insert(control, captionLabel);
                cell->addWidget(captionLabel);
            }
            cell->addWidget(control);
            cell->addStretch(1);
            grid->addLayout(cell, row, column, 1, span == 1 ? 2 : span);
        } else {
            grid->addWidget(control, row, column, 1, span == 1 ? 2 : span, controlAlignment);
            if (beside)
                grid->addWidget(beside, row, column + 2, Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    // Whatever room is left goes to the right of the inputs.
    grid->setColumnStretch(columnsUsed * stride, 1);
    layout->addLayout(grid);

    // Further buttons of the "Comando" sub-page, in a row of their own.
    std::vector<QPushButton *> further;
    for (const ButtonDescription &b : d.buttons) {
        if (b.place == ButtonPlace::CommandRow) {
            further.push_back(makeButton(b.objectName, b.caption, b.enabled, false, panel));
            further.back()->setToolTip(toolTipOf(b));
        }
    }
    if (!further.empty()) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(6, 0, 6, 0);
        row->setSpacing(4);
        for (QPushButton *button : further)
            row->addWidget(button);
        row->addStretch(1);
        layout->addLayout(row);
    }

    // "Mostrar", "Analisar", "Executar" at the bottom left.
    auto *cycle = new QHBoxLayout;
    cycle->setContentsMargins(6, 0, 6, 0);
    cycle->setSpacing(4);
    m_btnMostra = makeButton(u"BtnMostra_"_s + n, u"Mostrar"_s, true, true, panel);
    m_btnMostra->setToolTip(u"Mostra a chamada que será feita, com os códigos de acesso mascarados"_s);
    cycle->addWidget(m_btnMostra);
    if (d.hasAnalisar) {
        m_btnAnalisa = makeButton(u"BtnAnalisa_"_s + n, u"Analisar"_s, true, true, panel);
        m_btnAnalisa->setToolTip(u"Confere os campos pelas regras da interface do SAT, sem chamar o SAT"_s);
        cycle->addWidget(m_btnAnalisa);
    }
    m_btnExecuta = makeButton(u"BtnExecuta_"_s + n, u"Executar"_s, true, true, panel);
    m_btnExecuta->setToolTip(u"Faz a chamada ao SAT (depois de \"Mostrar\") e mostra a resposta"_s);
    cycle->addWidget(m_btnExecuta);
    cycle->addStretch(1);
    layout->addLayout(cycle);

    // Tab follows the screen: the row of further buttons stands above the cycle's buttons.
    m_tabChain.insert(m_tabChain.end(), further.begin(), further.end());
    m_tabChain.push_back(m_btnMostra);
    if (m_btnAnalisa)
        m_tabChain.push_back(m_btnAnalisa);
    m_tabChain.push_back(m_btnExecuta);
    return panel;
}

QWidget *CommandPage::makeInput(const InputDescription &input, QWidget *parent)
{
    QWidget *control = nullptr;
    switch (input.kind) {
    case InputKind::Edit:
    case InputKind::PasswordEdit: {
        auto *edit = new QLineEdit(parent);
        edit->setMaxLength(input.maxLength > 0 ? input.maxLength : 32767);
        if (input.kind == InputKind::PasswordEdit)
            edit->setEchoMode(QLineEdit::Password);
        control = edit;
        break;
    }
    case InputKind::CnpjEdit: control = new CnpjEdit(parent); break;
    case InputKind::PathEdit: control = new PathEdit(input.maxLength > 0 ? input.maxLength : 32767, parent); break;
    case InputKind::ListCombo:
    case InputKind::EditCombo: {
        auto *combo = new QComboBox(parent);
        combo->setEditable(input.kind == InputKind::EditCombo);
        if (combo->isEditable()) {
            combo->setInsertPolicy(QComboBox::NoInsert);
            // Screen readers reach the text field inside the box: it has the box's name.
            combo->lineEdit()->setAccessibleName(QString(input.label).remove(QLatin1Char(':')).trimmed());
        }
        combo->addItems(input.items);
        combo->setCurrentIndex(input.selected);
        control = combo;
        break;
    }
    case InputKind::CheckBox: control = new QCheckBox(input.label, parent); break;
    case InputKind::RadioGroup: {
        auto *group = new RadioGroup(input.objectName, input.label, input.items, Qt::Vertical, parent);
        group->setItemIndex(input.selected);
        control = group;
        break;
    }
    case InputKind::TextMemo: {
        // A signature of 344 characters: the page's free width and several lines, both scroll
        // bars, each line of the text one line on screen.
        auto *memo = new QPlainTextEdit(parent);
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->setTabChangesFocus(true);
        memo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        const QFontMetrics metrics(memo->font());
        memo->setFixedHeight(kTextMemoLines * metrics.lineSpacing() + 2 * memo->frameWidth() + 8);
        control = memo;
        break;
    }
    case InputKind::Note: {
        auto *note = new QLabel(input.label, parent);
        note->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_notes.push_back(note);
        control = note;
        break;
    }
    }
    control->setObjectName(input.objectName);
    if (const int width = preferredWidth(input); width > 0)
        control->setFixedWidth(WindowLook::scaled(width));
    control->setEnabled(input.enabled);
    if (!input.visible)
        control->setVisible(false);
    if (!input.tabStop)
        control->setFocusPolicy(Qt::ClickFocus);
    if (input.kind == InputKind::CheckBox || input.kind == InputKind::RadioGroup)
        control->setAccessibleName(input.label);
    return control;
}

QPushButton *CommandPage::makeButton(const QString &objectName, const QString &caption, bool enabled, bool fixedSize,
                                     QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    button->setEnabled(enabled);
    button->setAutoDefault(false);
    // The cycle's buttons and the further ones alike: the laid-out size, wider or higher where the
    // caption needs it.
    Q_UNUSED(fixedSize);
    button->setFixedSize(buttonSize(button, kButtonWidth, kButtonHeight));
    m_buttons.push_back(button);
    return button;
}

QWidget *CommandPage::buildResposta()
{
    const QString n = QString::number(m_description.index);
    QWidget *page = newSubPage(m_description.subPageBase, kResposta);
    QVBoxLayout *layout = edgeToEdgeColumn(page);

    std::vector<const ButtonDescription *> strip;
    for (const ButtonDescription &b : m_description.buttons) {
        if (b.place == ButtonPlace::ResponseStrip)
            strip.push_back(&b);
    }
    if (!strip.empty()) {
        // The strip's buttons stand in a row that goes on below when the page is too narrow for
        // them: every button stays whole, however many the strip holds.
        auto *panel = new QWidget(page);
        panel->setObjectName(m_description.responseStrip());
        panel->setMinimumHeight(WindowLook::scaled(kStripHeight));
        auto *row = new FlowLayout(panel, 4);
        row->setContentsMargins(2, 2, 2, 2);
        for (const ButtonDescription *b : strip) {
            QPushButton *button = makeButton(b->objectName, b->caption, b->enabled, false, panel);
            button->setFixedSize(buttonSize(button, kButtonWidth, 22));
            button->setToolTip(toolTipOf(*b));
            row->addWidget(button);
        }
        // The window's own, last: the folder the answers are saved in.
        QPushButton *folder = makeButton(openFolderButton(m_description.index), u"Abrir pasta"_s, true, false, panel);
        folder->setFixedSize(buttonSize(folder, kButtonWidth, 22));
        folder->setToolTip(u"Abre a pasta Retornos, onde as respostas são salvas"_s);
        row->addWidget(folder);
        layout->addWidget(panel);
    }
    m_memoResposta = new AnswerView(page);
    m_memoResposta->setObjectName(u"MemoResposta_"_s + n);
    m_memoResposta->setAccessibleName(u"Resposta"_s);
    m_memoResposta->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memoResposta->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memoResposta->setFont(WindowLook::memoFont());
    layout->addWidget(m_memoResposta, 1);
    return page;
}

bool CommandPage::addStripButton(QPushButton *button)
{
    auto *panel = findChild<QWidget *>(m_description.responseStrip());
    if (!panel || !panel->layout())
        return false;
    button->setParent(panel);
    button->setFixedSize(buttonSize(button, kButtonWidth, 22));
    panel->layout()->addWidget(button);
    return true;
}

QWidget *CommandPage::buildDescricao()
{
    QWidget *page = newSubPage(m_description.subPageBase, kDescricao);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // Screen readers read the help text as a document, not as a label.
    static const bool accessible = (QAccessible::installFactory(&HelpViewAccessible::create), true);
    (void)accessible;
    m_helpView = new QTextBrowser(page);
    m_helpView->setProperty("kovrexHelpView", true);
    m_helpView->setObjectName(m_description.helpView);
    m_helpView->setAccessibleName(u"Descrição"_s);
    m_helpView->setReadOnly(true);
    m_helpView->setOpenLinks(false);
    m_helpView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_helpView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_helpView->setFont(WindowLook::defaultFont());
    layout->addWidget(m_helpView);
    return page;
}

bool CommandPage::loadHelp(const QString &filePath)
{
    if (!kovrex::loadRtfFile(filePath, *m_helpView->document()))
        return false;
    m_helpView->moveCursor(QTextCursor::Start);
    m_helpLoaded = true;
    return true;
}

void CommandPage::setTabOrder()
{
    m_tabChain.push_back(m_memoComando);
    for (std::size_t i = 1; i < m_tabChain.size(); ++i)
        QWidget::setTabOrder(m_tabChain[i - 1], m_tabChain[i]);
}

} // namespace kovrex::ui
