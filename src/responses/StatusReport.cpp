#include "responses/StatusReport.h"

namespace kovrex {

const QStringList &StatusReport::keys()
{
    static const QStringList keys{
        QStringLiteral("NSERIE"),          QStringLiteral("TIPO_LAN"),        QStringLiteral("LAN_IP"),
        QStringLiteral("LAN_MAC"),         QStringLiteral("LAN_MASK"),        QStringLiteral("LAN_GW"),
        QStringLiteral("LAN_DNS_1"),       QStringLiteral("LAN_DNS_2"),       QStringLiteral("STATUS_LAN"),
        QStringLiteral("NIVEL_BATERIA"),   QStringLiteral("MT_TOTAL"),        QStringLiteral("MT_USADA"),
        QStringLiteral("DH_ATUAL"),        QStringLiteral("VER_SB"),          QStringLiteral("VER_LAYOUT"),
        QStringLiteral("ULTIMO_CF-E-SAT"), QStringLiteral("LISTA_INICIAL"),   QStringLiteral("LISTA_FINAL"),
        QStringLiteral("DH_CFe"),          QStringLiteral("DH_ULTIMA"),       QStringLiteral("CERT_EMISSAO"),
        QStringLiteral("CERT_VENCIMENTO"), QStringLiteral("ESTADO_OPERACAO"),
    };
    return keys;
}

QString StatusReport::label(qsizetype field)
{
    const qsizetype index = field - kFirstField;
    if (index >= 0 && index < keys().size())
        return keys()[index];
    return QStringLiteral("CAMPO_") + QString::number(field);
}

QString StatusReport::line(const QString &label, const QString &value)
{
    const qsizetype dots = label.size() < 17 ? 17 - label.size() : 1;
    QString line;
    line.reserve(3 + label.size() + dots + value.size());
    line += QLatin1Char(' ');
    line += label;
    line += QLatin1Char(' ');
    line += QString(dots, QLatin1Char('.'));
    line += QLatin1Char(' ');
    line += value;
    return line;
}

QString StatusReport::stateName(qint32 value)
{
    switch (value) {
    case 0: return QStringLiteral("DESBLOQUEADO");
    case 1: return QStringLiteral("BLOQUEIO SEFAZ");
    case 2: return QStringLiteral("BLOQUEIO CONTRIBUINTE");
    case 3: return QStringLiteral("BLOQUEIO AUTONOMO");
    case 4: return QStringLiteral("BLOQUEIO PARA DESATIVACAO");
    default: return QStringLiteral("DESCONHECIDO (") + QString::number(value) + QLatin1Char(')');
    }
}

QString StatusReport::moreFieldsLine(qsizetype leftOut)
{
    return QStringLiteral(" (mais ") + QString::number(leftOut) + QStringLiteral(" campos não mostrados)");
}

} // namespace kovrex
