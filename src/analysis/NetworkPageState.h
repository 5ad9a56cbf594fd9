#pragma once

#include "analysis/ComboState.h"

#include <QString>

namespace kovrex {

// The controls of the network configuration page (page 1, ConfigurarInterfaceDeRede) as they
// stand when a button is pressed. Fields carry the controls' names; texts are exactly as typed.
// The defaults are the page's initial state.
struct NetworkPageState
{
    ComboState CbotipoLan{QStringLiteral("DHCP"), 0};
    ComboState CbotipoInter{QStringLiteral("ETHERNET"), 0};
    QString EdtlanIP;
    QString EdtlanMask;
    QString EdtlanGW;
    QString EdtlanDNS1;
    QString EdtlanDNS2;
    ComboState cboProxy{QStringLiteral("NENHUM"), 0};
    QString Edtproxy_ip;
    QString Edtproxy_porta;
    QString Edtproxy_user;
    QString Edtproxy_senha;
    QString LblEdtCodRede; // the activation code
};

} // namespace kovrex
