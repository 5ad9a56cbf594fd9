#pragma once

#include "analysis/NetworkPageState.h"

#include <QString>
#include <QStringList>

namespace kovrex {

// The network configuration page (page 1): which edits are enabled, the network configuration
// document that ConfigurarInterfaceDeRede receives, and the command text that "Mostrar" shows.
//
// "Mostrar" of the page, in order:
//   1. clear MemoComando_1 (window-text colour);
//   2. doc = build(state); when !doc.ok show doc.error through the application's error report and
//      stop: the memo stays empty, the session number and command text keep their values;
//   3. keep doc.text as the network configuration text (what "Executar" sends as
//      dadosConfiguracao, sent as its UTF-8 bytes, as its declaration says);
//   4. draw a session number S and keep it;
//   5. command text = commandText(S, state.LblEdtCodRede, doc.shownText); keep and show it.
class NetworkConfiguration
{
public:
    // Which edits are enabled. At start-up both groups are disabled (DHCP, NENHUM).
    struct Enabling
    {
        bool lanEdits = false;   // EdtlanIP, EdtlanMask, EdtlanGW, EdtlanDNS1, EdtlanDNS2
        bool proxyEdits = false; // Edtproxy_ip, Edtproxy_porta, Edtproxy_user, Edtproxy_senha
    };

    // The document built from the page, or why it could not be built.
    struct Document
    {
        bool ok = false;
        QString error;     // when !ok: the text for the application's error report
        QString text;      // the network configuration text, on one line, password as typed
        QString shownText; // the same with the content of proxy_senha masked, for the command text
    };

    // The items of the three combo boxes, in order (item index = position).
    static QStringList tipoLanItems();   // "DHCP", "IP FIXO"
    static QStringList tipoInterItems(); // "ETHERNET"
    static QStringList proxyItems();     // "NENHUM", "COM CONFIGURAÇÃO", "TRANSPARENTE"

    // Object names of the edits each enabling flag governs.
    static QStringList lanEditNames();
    static QStringList proxyEditNames();

    // Change of CbotipoLan to item `index`: 0 (DHCP) disables the address edits, 1 (IP FIXO)
    // enables them, anything else (a typed text, -1) changes nothing. The edits keep their texts.
    static Enabling CbotipoLanChange(Enabling current, int index);
    // Change of cboProxy to item `index`: 0 (NENHUM) or 2 (TRANSPARENTE) disables the proxy edits,
    // 1 (COM CONFIGURAÇÃO) enables them, anything else changes nothing.
    static Enabling cboProxyChange(Enabling current, int index);

    // The document <config>: tipoInter, tipoLan, lanIP..lanDNS2 (only with CbotipoLan on item 1),
    // proxy (the item index of cboProxy), proxy_ip..proxy_senha (only with cboProxy on item 1).
    // Texts are written as typed, escaped by the XML writer; a line break inside a text is written
    // as a character reference so the document stays on one line. A text holding a character that
    // XML 1.0 cannot carry (a control character, a lone surrogate) makes the build fail.
    static Document build(const NetworkPageState &state);

    // "ConfigurarInterfaceDeRede(" + S + "," + the activation code masked + "," + the document
    // with the password masked + ")". The code is masked as typed (not trimmed).
    static QString commandText(const QString &sessionNumber, const QString &activationCode,
                               const QString &shownDocument);
};

} // namespace kovrex
