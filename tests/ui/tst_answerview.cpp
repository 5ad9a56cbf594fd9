// The answer view of the response memos, as a person uses it: by mouse and keyboard, with the
// clipboard, the find bar and a screen reader's view of it.

#include "ui/AnswerFindBar.h"
#include "ui/AnswerView.h"
#include "ui/WindowLook.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using kovrex::ui::AnswerFindBar;
using kovrex::ui::AnswerPosition;
using kovrex::ui::AnswerView;

Q_DECLARE_METATYPE(AnswerPosition)

namespace {

// One line of an emitted sale, 100,000 characters or more: values with accents, the tax value
// placed where a cut every 2,048 characters would fall inside it, a character outside the BMP.
QByteArray longSaleLine()
{
    QByteArray line = "<CFe><infCFe Id=\"CFe35260131415926000171590000000010000012345678\">";
    line += QByteArray(2048 - 3 - line.size() - 14, ' ');
    line += "<vCFeLei12741>1.00</vCFeLei12741>"; // "1." before column 2048, "00" after it
    for (int item = 1; line.size() < 100000; ++item)
        line += "<det nItem=\"" + QByteArray::number(item) +
                "\"><prod><xProd>P\xC3\xA3o de a\xC3\xA7\xC3\xBA"
                "car \xF0\x9F\x8D\x9E</xProd>"
                "<vProd>6.54</vProd></prod></det>";
    line += "</infCFe></CFe>";
    return line;
}

void press(QWidget *widget, const QString &keys)
{
    for (const QString &key : keys.split(u' ', Qt::SkipEmptyParts)) {
        const QKeyCombination combination = QKeySequence(key)[0];
        QTest::keyClick(widget, combination.key(), combination.keyboardModifiers());
    }
}

QPoint pointOf(const AnswerView &view, AnswerPosition position)
{
    const QRect rect = view.characterRect(position);
    return QPoint(rect.left() + 1, rect.center().y());
}

} // namespace

class TstAnswerView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void longLineCopiedBackByteForByte();
    void mouseSelectsAcrossTheOldCut();
    void selectionByKeyboard_data();
    void selectionByKeyboard();
    void selectionByMouse();
    void findBar();
    void findScrollsToTheMatch();
    void matchesCounted();
    void lineWrap();
    void savedWhole();
    void scrollingToTheEndAndTheFirstColumn();
    void tabMovesOn();
    void selectionDrawn();
    void screenReaderReadsTheText();

private:
    void show(const QByteArray &utf8);

    QWidget *m_host = nullptr;
    AnswerView *m_view = nullptr;
    QLineEdit *m_after = nullptr;
};

void TstAnswerView::init()
{
    m_host = new QWidget;
    auto *layout = new QVBoxLayout(m_host);
    m_view = new AnswerView(m_host);
    m_view->setObjectName(u"MemoResposta_8"_s);
    m_view->setAccessibleName(u"Resposta"_s);
    m_view->setFont(kovrex::ui::WindowLook::memoFont());
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_after = new QLineEdit(m_host);
    layout->addWidget(m_view);
    layout->addWidget(m_after);
    m_host->resize(560, 420);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host));
    QApplication::setActiveWindow(m_host);
    m_view->setFocus();
}

void TstAnswerView::cleanup()
{
    delete m_host;
    m_host = nullptr;
}

void TstAnswerView::show(const QByteArray &utf8)
{
    m_view->setUtf8(utf8);
    QCoreApplication::processEvents();
}

void TstAnswerView::longLineCopiedBackByteForByte()
{
    const QByteArray line = longSaleLine();
    QVERIFY(line.size() > 100000);
    const QByteArray text = "123456|06000|0000|Emitido com sucesso|||\n---- XML do CFe emitido ----\n" + line +
                            "\n-----------------------------";
    show(text);
    QCOMPARE(m_view->lineCount(), 4);
    QCOMPARE(m_view->line(2).toUtf8(), line);

    // The line alone: from its start to its end.
    m_view->setCaret({2, 17});
    press(m_view, u"Home Shift+End Ctrl+C"_s);
    QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), line);

    // Everything.
    press(m_view, u"Ctrl+A Ctrl+C"_s);
    QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), text);
    QCOMPARE(m_view->toPlainText().toUtf8(), text);
}

void TstAnswerView::mouseSelectsAcrossTheOldCut()
{
    const QByteArray line = longSaleLine();
    show("resposta\n" + line);
    const qsizetype value = QString::fromUtf8(line).indexOf(u"1.00"_s);
    QVERIFY(value < 2048 && value + 4 > 2048);

    // Scrolled to the value, dragged over the value: the four characters, nothing between them.
    m_view->ensureVisible({1, value + 30});
    m_view->ensureVisible({1, value - 20});
    const QPoint from = pointOf(*m_view, {1, value});
    const QPoint to = pointOf(*m_view, {1, value + 4});
    QVERIFY(m_view->viewport()->rect().contains(from));
    QVERIFY(m_view->viewport()->rect().contains(to));
    QTest::mousePress(m_view->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(m_view->viewport(), to);
    QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, {}, to);
    QCOMPARE(m_view->selectedText(), u"1.00"_s);
    press(m_view, u"Ctrl+C"_s);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"1.00"_s);
}

void TstAnswerView::selectionByKeyboard_data()
{
    QTest::addColumn<AnswerPosition>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<AnswerPosition>("caret");

    QTest::newRow("characters") << AnswerPosition{} << u"Shift+Right Shift+Right"_s << u"ab"_s << AnswerPosition{0, 2};
    QTest::newRow("a word") << AnswerPosition{} << u"Ctrl+Shift+Right"_s << u"abc "_s << AnswerPosition{0, 4};
    QTest::newRow("to the line's end") << AnswerPosition{0, 4} << u"Shift+End"_s << u"def"_s << AnswerPosition{0, 7};
    QTest::newRow("a line down") << AnswerPosition{0, 2} << u"Shift+Down"_s << u"c def\ngh"_s << AnswerPosition{1, 2};
    QTest::newRow("down keeps its column")
        << AnswerPosition{0, 6} << u"Down Down Shift+Left"_s << u"y"_s << AnswerPosition{2, 5};
    QTest::newRow("a character outside the BMP is one character")
        << AnswerPosition{2, 0} << u"Shift+Right Shift+Right Shift+Right"_s << u"çã\U0001F600"_s
        << AnswerPosition{2, 4};
    QTest::newRow("to the end") << AnswerPosition{1, 1} << u"Ctrl+Shift+End"_s << u"hi\nçã\U0001F600xy"_s
                                << AnswerPosition{2, 6};
    QTest::newRow("back to the start") << AnswerPosition{1, 1} << u"Ctrl+Shift+Home"_s << u"abc def\ng"_s
                                       << AnswerPosition{0, 0};
    QTest::newRow("over a line end") << AnswerPosition{0, 7} << u"Shift+Right"_s << u"\n"_s << AnswerPosition{1, 0};
    QTest::newRow("a move ends the selection")
        << AnswerPosition{} << u"Shift+Right Shift+Right Left Shift+Right"_s << u"a"_s << AnswerPosition{0, 1};
}

void TstAnswerView::selectionByKeyboard()
{
    QFETCH(AnswerPosition, start);
    QFETCH(QString, keys);
    QFETCH(QString, selected);
    QFETCH(AnswerPosition, caret);
    show("abc def\nghi\n\xC3\xA7\xC3\xA3\xF0\x9F\x98\x80xy");
    m_view->setCaret(start);
    press(m_view, keys);
    QCOMPARE(m_view->selectedText(), selected);
    QCOMPARE(m_view->caret(), caret);
}

void TstAnswerView::selectionByMouse()
{
    show("abc def\nghi jkl\nfim");
    QWidget *viewport = m_view->viewport();

    // A drag from a character to one on the next line.
    QTest::mousePress(viewport, Qt::LeftButton, {}, pointOf(*m_view, {0, 1}));
    QTest::mouseMove(viewport, pointOf(*m_view, {1, 2}));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, pointOf(*m_view, {1, 2}));
    QCOMPARE(m_view->selectedText(), u"bc def\ngh"_s);

    // Shift and a click take the selection on.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, pointOf(*m_view, {2, 1}));
    QCOMPARE(m_view->selectedText(), u"bc def\nghi jkl\nf"_s);

    // A double click selects the word; a third click the line.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, pointOf(*m_view, {1, 5}));
    QCOMPARE(m_view->selectedText(), u"jkl"_s);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, pointOf(*m_view, {1, 5}));
    QCOMPARE(m_view->selectedText(), u"ghi jkl\n"_s);

    // A click alone selects nothing.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, pointOf(*m_view, {0, 2}));
    QVERIFY(!m_view->hasSelection());
    QCOMPARE(m_view->caret(), (AnswerPosition{0, 2}));
}

void TstAnswerView::findBar()
{
    show("<vCFe>1.00</vCFe>\n<xProd>P\xC3\xA3o</xProd>\n<vCFe>2.00</vCFe>\nPAO pao");
    AnswerFindBar *bar = m_view->findBar();
    QVERIFY(bar->isHidden());
    press(m_view, u"Ctrl+F"_s);
    QVERIFY(bar->isVisible());
    QCOMPARE(QApplication::focusWidget(), bar->edit());
    QCOMPARE(bar->findChild<QLabel *>()->text(), u"&Localizar:"_s);
    QVERIFY(m_view->viewport()->geometry().bottom() < bar->geometry().top());

    // Found as it is typed, then the next one, then round the end to the first.
    QTest::keyClicks(bar->edit(), u"<vcfe>"_s);
    QCOMPARE(m_view->selectionStart(), (AnswerPosition{0, 0}));
    QCOMPARE(m_view->selectedText(), u"<vCFe>"_s);
    QCOMPARE(bar->countText(), u"1 de 2"_s);
    press(bar->edit(), u"Return"_s);
    QCOMPARE(m_view->selectionStart(), (AnswerPosition{2, 0}));
    QCOMPARE(bar->status(), QString());
    QCOMPARE(bar->countText(), u"2 de 2"_s);
    press(bar->edit(), u"Return"_s);
    QCOMPARE(m_view->selectionStart(), (AnswerPosition{0, 0}));
    QCOMPARE(bar->status(), u"Continuando do início"_s);
    press(bar->edit(), u"Shift+Return"_s);
    QCOMPARE(m_view->selectionStart(), (AnswerPosition{2, 0}));
    QCOMPARE(bar->status(), u"Continuando do fim"_s);

    // Letter case, when asked to count.
    bar->setNeedle(u"pao"_s);
    QVERIFY(bar->findNext());
    QCOMPARE(m_view->selectionStart(), (AnswerPosition{3, 0}));
    bar->findChild<QCheckBox *>(u"CheckMaiusculas"_s)->setChecked(true);
    QCOMPARE(m_view->selectionStart(), (AnswerPosition{3, 4}));

    // Nothing found: said so, the selection stays.
    bar->setNeedle(u"vProd"_s);
    QVERIFY(!bar->findNext());
    QCOMPARE(bar->status(), u"Não encontrado"_s);
    QCOMPARE(bar->countText(), u"0 de 0"_s);
    // What the bar says is there whole at the view's width.
    auto *status = bar->findChild<QLabel *>(u"LblLocalizar"_s);
    QVERIFY(status->fontMetrics().horizontalAdvance(status->text()) <= status->contentsRect().width());
    QCOMPARE(m_view->selectedText(), u"pao"_s);

    // F3 in the view finds again; Escape closes the bar and the focus goes back to the view.
    bar->setNeedle(u"</vCFe>"_s);
    press(bar->edit(), u"Escape"_s);
    QVERIFY(bar->isHidden());
    QCOMPARE(QApplication::focusWidget(), m_view);
    m_view->setCaret({});
    press(m_view, u"F3"_s);
    QCOMPARE(m_view->selectionStart(), (AnswerPosition{0, 10}));
    press(m_view, u"F3"_s);
    QCOMPARE(m_view->selectionStart(), (AnswerPosition{2, 10}));

    // Opened on a selection, the bar takes it as its text.
    m_view->select({1, 1}, {1, 6});
    press(m_view, u"Ctrl+F"_s);
    QCOMPARE(bar->needle(), u"xProd"_s);
}

void TstAnswerView::matchesCounted()
{
    // Matches that do not overlap, the selected one by its place; a needle of several kinds of
    // letters with the case counting or not.
    show("aaaa\nxaax\naa");
    QCOMPARE(m_view->countMatches(u"aa"_s, Qt::CaseSensitive).total, 4);
    m_view->select({1, 1}, {1, 3});
    QCOMPARE(m_view->countMatches(u"aa"_s, Qt::CaseSensitive).current, 3);
    QCOMPARE(m_view->countMatches(u"AA"_s, Qt::CaseSensitive).total, 0);
    QCOMPARE(m_view->countMatches(u"AA"_s, Qt::CaseInsensitive).total, 4);
    QCOMPARE(m_view->countMatches(QString(), Qt::CaseSensitive).total, 0);
}

void TstAnswerView::lineWrap()
{
    // Off at first: a long line is one row, the horizontal scroll bar moves over it.
    QByteArray line;
    for (int i = 0; i < 50; ++i)
        line += "0123456789";
    show("first\n" + line + "\nlast");
    QVERIFY(!m_view->lineWrap());
    QVERIFY(m_view->horizontalScrollBar()->maximum() > 0);

    // On: the long line takes rows as wide as the view, nothing scrolls sideways.
    m_view->setLineWrap(true);
    QCoreApplication::processEvents();
    QCOMPARE(m_view->horizontalScrollBar()->maximum(), 0);
    const QRect first = m_view->characterRect({0, 0});
    const QRect last = m_view->characterRect({2, 0});
    QVERIFY(last.top() - first.top() > 2 * first.height());
    // A character far into the line stands in view, where a click finds it again.
    const QRect far = m_view->characterRect({1, 250});
    QVERIFY(m_view->viewport()->rect().contains(far.center()));
    QCOMPARE(m_view->positionAt(far.center() - QPoint(far.width() / 4, 0)), (AnswerPosition{1, 250}));
    // The text is not changed: the line is still one line, copied whole.
    QCOMPARE(m_view->lineCount(), 3);
    m_view->select({1, 0}, {1, 500});
    QCOMPARE(m_view->selectedText().toUtf8(), line);
    // A find brings a match of the last row into view.
    show(QByteArray("x\n").repeated(200) + line + "END");
    QVERIFY(m_view->find(u"END"_s));
    QVERIFY(m_view->viewport()->rect().contains(m_view->characterRect(m_view->selectionStart()).center()));

    m_view->setLineWrap(false);
    QVERIFY(m_view->horizontalScrollBar()->maximum() > 0);
}

void TstAnswerView::savedWhole()
{
    // A megabyte line and an accented one come back as their bytes, lines joined as copied.
    const QByteArray text = "123456|06000|0000|Emitido\n" + longSaleLine() + "\n<xProd>P\xC3\xA3o</xProd>";
    show(text);
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(u"resposta.txt"_s);
    QVERIFY(m_view->saveTo(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), text);
    // A folder that does not exist: false, and why.
    QString error;
    QVERIFY(!m_view->saveTo(QDir(dir.path()).filePath(u"nao/existe.txt"_s), &error));
    QVERIFY(!error.isEmpty());
}

void TstAnswerView::findScrollsToTheMatch()
{
    QByteArray text;
    for (int i = 0; i < 2000; ++i)
        text += "linha " + QByteArray::number(i) + "\n";
    const QByteArray line = longSaleLine();
    text += line + "\nfim";
    show(text);
    m_view->openFindBar();
    QTest::keyClicks(m_view->findBar()->edit(), u"</infCFe>"_s);
    const AnswerPosition match = m_view->selectionStart();
    QCOMPARE(match.line, 2000);
    QCOMPARE(match.column, QString::fromUtf8(line).indexOf(u"</infCFe>"_s));
    QVERIFY(m_view->horizontalScrollBar()->value() > 0);
    QVERIFY(m_view->viewport()->rect().contains(m_view->characterRect(match)));
    QVERIFY(m_view->viewport()->rect().contains(m_view->characterRect(m_view->selectionEnd())));
}

void TstAnswerView::scrollingToTheEndAndTheFirstColumn()
{
    QByteArray text;
    for (int i = 0; i < 1000; ++i)
        text += QByteArray::number(i) + "|" + QByteArray(300, 'x') + "\n";
    text += "----------";
    show(text);
    QScrollBar *vertical = m_view->verticalScrollBar();
    QScrollBar *horizontal = m_view->horizontalScrollBar();
    QVERIFY(vertical->maximum() > 900);
    QVERIFY(horizontal->maximum() > 1000);

    // Far right on a line, then to the end: the last line from its first column.
    m_view->ensureVisible({10, 300});
    QVERIFY(horizontal->value() > 1000);
    m_view->scrollToEnd();
    QCOMPARE(vertical->value(), vertical->maximum());
    QCOMPARE(horizontal->value(), 0);
    QCOMPARE(m_view->caret(), (AnswerPosition{1000, 10}));
    QVERIFY(m_view->viewport()->rect().contains(m_view->characterRect({1000, 0})));

    // Ctrl+Home back to the start; Page Down a page on; Ctrl+End to the end with the caret in view.
    press(m_view, u"Ctrl+Home"_s);
    QCOMPARE(vertical->value(), 0);
    press(m_view, u"PgDown"_s);
    QCOMPARE(vertical->value(), vertical->pageStep());
    QCOMPARE(m_view->caret().line, vertical->pageStep());
    press(m_view, u"Ctrl+End"_s);
    QVERIFY(m_view->viewport()->rect().contains(m_view->characterRect(m_view->caret())));

    // A new text opens at its start.
    m_view->setPlainText(u"nova\nresposta"_s);
    QCOMPARE(vertical->value(), 0);
    QCOMPARE(horizontal->value(), 0);
    QCOMPARE(m_view->caret(), AnswerPosition{});
}

void TstAnswerView::tabMovesOn()
{
    show("resposta");
    m_view->setFocus();
    press(m_view, u"Tab"_s);
    QCOMPARE(QApplication::focusWidget(), m_after);
    // Typing changes nothing.
    m_view->setFocus();
    QTest::keyClicks(m_view, u"abc"_s);
    QCOMPARE(m_view->toPlainText(), u"resposta"_s);
}

void TstAnswerView::selectionDrawn()
{
    show("resposta selecionada");
    m_view->select({0, 0}, {0, 8});
    const QImage image = m_view->viewport()->grab().toImage();
    const QRect selected = m_view->characterRect({0, 0}).united(m_view->characterRect({0, 7}));
    const QRect unselected = m_view->characterRect({0, 10}).united(m_view->characterRect({0, 19}));
    const QColor highlight = m_view->palette().color(QPalette::Highlight);
    const auto count = [&image](const QRect &rect, const QColor &colour) {
        int n = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                n += image.pixelColor(x, y) == colour ? 1 : 0;
        return n;
    };
    QVERIFY(count(selected, highlight) > selected.width() * selected.height() / 2);
    QCOMPARE(count(unselected, highlight), 0);
    // Text is drawn where it is not selected.
    QVERIFY(count(unselected, m_view->palette().color(QPalette::Base)) < unselected.width() * unselected.height());
}

void TstAnswerView::screenReaderReadsTheText()
{
    show("123456|06000|ok\n---- Log\nP\xC3\xA3o\n");
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(m_view);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QCOMPARE(accessible->text(QAccessible::Name), u"Resposta"_s);
    QVERIFY(accessible->state().readOnly);
    QVERIFY(accessible->state().multiLine);
    QAccessibleTextInterface *text = accessible->textInterface();
    QVERIFY(text);
    const QString plain = m_view->toPlainText();
    QCOMPARE(text->characterCount(), plain.size());
    QCOMPARE(text->text(0, text->characterCount()), plain);
    QCOMPARE(text->text(16, 24), u"---- Log"_s);

    int start = 0;
    int end = 0;
    QCOMPARE(text->textAtOffset(18, QAccessible::LineBoundary, &start, &end), u"---- Log\n"_s);
    QCOMPARE(start, 16);
    QCOMPARE(text->textAfterOffset(18, QAccessible::LineBoundary, &start, &end), u"Pão\n"_s);
    QCOMPARE(text->textBeforeOffset(18, QAccessible::LineBoundary, &start, &end), u"123456|06000|ok\n"_s);
    QCOMPARE(text->textAtOffset(2, QAccessible::WordBoundary, &start, &end), u"123456"_s);
    QCOMPARE(text->textAtOffset(26, QAccessible::CharBoundary, &start, &end), u"ã"_s);

    // The selection and the caret, both ways.
    text->setSelection(0, 7, 12);
    QCOMPARE(m_view->selectedText(), u"06000"_s);
    text->selection(0, &start, &end);
    QCOMPARE(start, 7);
    QCOMPARE(end, 12);
    text->setCursorPosition(25);
    QCOMPARE(m_view->caret(), (AnswerPosition{2, 0}));
    QCOMPARE(text->cursorPosition(), 25);
    QCOMPARE(text->selectionCount(), 0);
    QCOMPARE(text->offsetAtPoint(m_view->viewport()->mapToGlobal(pointOf(*m_view, {1, 3}))), 19);
}

QTEST_MAIN(TstAnswerView)
#include "tst_answerview.moc"
