#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace kovrex {

// The controls of a command page as a front end read them for the workbench session: plain values,
// keyed by the controls' object names. Missing entries read as empty / unchecked.
struct PageInputs
{
    // Texts of edits and memos as the controls hold them, untrimmed ("EdtCodAtiv_2" -> "1234").
    // CNPJ edits give their digits only (unfilled inner positions as blanks). Memo texts may use
    // "\n" or CR LF as line break.
    QHash<QString, QString> texts;
    // Check boxes ("CheckEmergencia" -> true).
    QHash<QString, bool> checks;
    // Combo boxes with editable text: the item index the box shows, -1 for a typed text that is
    // no item ("CbotipoLan" -> 1). Their texts are in `texts`.
    QHash<QString, int> items;

    // Page 2: the index of the item selected in cboUF (its currentIndex()), -1 when none. The
    // IBGE code is taken from the UF table (app/UfTable.h) by this index.
    int ufIndex = -1;

    // Page 1: the network configuration text that the call sends, and the same text as shown
    // (proxy password masked); both built by the session from the page's inputs.
    QString networkConfigText;
    QString networkConfigShown;

    // Pages 4, 8, 9: the document text sent as it is (8-bit, untrimmed).
    QByteArray documentText;
    // Page 9: the cancellation key (8-bit).
    QByteArray cancellationKey;

    QString text(const QString &objectName) const;
    bool isChecked(const QString &objectName) const;
    int itemIndex(const QString &objectName) const;
};

} // namespace kovrex
