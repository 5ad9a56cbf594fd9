// The page catalogue: every command page once, by its index, with names the window, start-up and
// the command table find it by.

#include "base/PageCatalogue.h"

#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;
using kovrex::PageCatalogue;
using kovrex::PageDescription;

class TstPageCatalogue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyPageOnce()
    {
        const std::vector<PageDescription> &pages = PageCatalogue::pages();
        // One less than kPageCount because the start page has an index but no description.
        QCOMPARE(pages.size(), std::size_t(PageCatalogue::kPageCount - 1));
        QSet<int> indexes;
        QSet<QString> names;
        for (const PageDescription &d : pages) {
            QVERIFY(d.index >= 0 && d.index < PageCatalogue::kPageCount);
            QVERIFY(d.index != PageCatalogue::kStartPage);
            // The pointers are compared, not the contents: page() must return the element of
            // pages() itself, not a copy.
            QCOMPARE(PageCatalogue::page(d.index), &d);
            indexes.insert(d.index);
            // All seven kinds of name go into one set, so a name may not recur on another page nor
            // serve twice on the same one, for instance as both button and panel.
            for (const QString &name :
                 {d.sheetName, d.leftButton, d.function, d.tabControlName, d.subPageBase, d.helpView, d.panelName}) {
                QVERIFY2(!name.isEmpty(), qPrintable(d.function));
                QVERIFY2(!names.contains(name), qPrintable(name));
                names.insert(name);
            }
        }
        // Together with the range check and the exclusion of kStartPage, this many distinct
        // indexes means that none is left out.
        QCOMPARE(indexes.size(), PageCatalogue::kPageCount - 1);
        QVERIFY(!PageCatalogue::page(PageCatalogue::kStartPage));
        // Every page of PageControl but the start picture's holds a command.
        for (int index = 0; index < PageCatalogue::kPageCount; ++index)
            QCOMPARE(PageCatalogue::isCommandPage(index), index != PageCatalogue::kStartPage);
        // An index outside the range gives null, so callers can test the pointer instead of
        // checking the range first.
        QVERIFY(!PageCatalogue::page(-1));
        QVERIFY(!PageCatalogue::page(99));
        QVERIFY(!names.contains(PageCatalogue::startPageName()));
    }

    void leftColumn()
    {
        const std::vector<int> &order = PageCatalogue::leftColumnOrder();
        QCOMPARE(order.size(), PageCatalogue::pages().size());
        // Button order differs from index order: page 16 stands at position 11 of the column.
        QCOMPARE(order.at(11), 16); // ConsultarUltimaSessaoFiscal between ConsultarNumeroSessao and BloquearSAT
        QSet<int> seen;
        for (int index : order) {
            QVERIFY(PageCatalogue::page(index));
            seen.insert(index);
        }
        // As many distinct pages as entries, and as many entries as pages: the order is a
        // permutation of the catalogue.
        QCOMPARE(seen.size(), int(order.size()));
        QCOMPARE(PageCatalogue::pageOfButton(u"BtnConsBumSessao"_s)->index, 10);
        QCOMPARE(PageCatalogue::pageOfButton(u"BtnConsSessaoFiscal"_s)->index, 16);
        // The exit button belongs to no page, so a caller has to check for null before using the
        // result.
        QVERIFY(!PageCatalogue::pageOfButton(PageCatalogue::exitButton()));
        QVERIFY(!PageCatalogue::pageOfButton(QString()));
    }

    void names()
    {
        const PageDescription &page = *PageCatalogue::page(9);
        QCOMPARE(page.tabControlName, u"PCCancelarUltVenda"_s);
        QCOMPARE(page.executeButton(), u"BtnExecuta_9"_s);
        QCOMPARE(page.responseMemo(), u"MemoResposta_9"_s);
        QCOMPARE(page.resultButtons(), QStringList{u"BtnNaveg_9"_s});
        // The lists are compared in order, so the extra button of page 8 must come second.
        QCOMPARE(PageCatalogue::page(8)->resultButtons(), (QStringList{u"BtnNaveg_8"_s, u"BtnGeraXmlCanc_8"_s}));
        // Page 0's panel has no number, while page 16's carries the suffix _16.
        QCOMPARE(PageCatalogue::page(0)->panelName, u"PanelComando"_s);
        QCOMPARE(PageCatalogue::page(16)->panelName, u"PanelComando_16"_s);
        QCOMPARE(PageCatalogue::page(16)->helpView, u"RESessaoFiscal"_s);
    }

    // Every help view but SetDriver's has its file; the file names are the system's own.
    void helpFiles()
    {
        int files = 0;
        for (const PageDescription &d : PageCatalogue::pages()) {
            QCOMPARE(d.helpFile.isEmpty(), d.index == 15);
            if (!d.helpFile.isEmpty()) {
                ++files;
                QVERIFY2(d.helpFile.endsWith(u".HLP"_s), qPrintable(d.helpFile));
                // Without its four-character ending the file name must equal the function name,
                // ignoring case: consultarUltimaSessaoFiscal.HLP begins in lower case.
                QCOMPARE(d.helpFile.chopped(4).compare(d.function, Qt::CaseInsensitive), 0);
            }
        }
        // Fifteen files plus the one page without make 16 pages, so kPageCount must be 17.
        QCOMPARE(files, 15);
        QCOMPARE(PageCatalogue::page(16)->helpFile, u"consultarUltimaSessaoFiscal.HLP"_s);
    }
};

QTEST_GUILESS_MAIN(TstPageCatalogue)
#include "tst_pagecatalogue.moc"
