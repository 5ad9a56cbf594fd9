#include "analysis/NetworkConfiguration.h"

#include "analysis/TextChecks.h"
#include "base/TextRules.h"

#include <QByteArray>
#include <QXmlStreamWriter>

#include <optional>

namespace kovrex {

namespace {

// True when every character of the text may stand in an XML 1.0 document.
bool isXmlText(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == 0x9 || c == 0xA || c == 0xD)
            continue;
        if (c < 0x20 || c == 0xFFFE || c == 0xFFFF)
            return false;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= text.size() || !QChar::isLowSurrogate(text[i + 1].unicode()))
                return false;
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return false;
        }
    }
    return true;
}

struct Element
{
    QString name;
    QString label; // the control's label, for the error text
    QString text;
};

QList<Element> elementsOf(const NetworkPageState &state, bool maskPassword)
{
    QList<Element> elements;
    const QString &inter = state.CbotipoInter.text;
    elements.append({QStringLiteral("tipoInter"), QStringLiteral("Tipo de Rede"),
                     inter == u"ETHERNET" ? QStringLiteral("ETHE") : inter});
    const QString &lan = state.CbotipoLan.text;
    elements.append(
        {QStringLiteral("tipoLan"), QStringLiteral("Interface"), lan == u"IP FIXO" ? QStringLiteral("IPFIX") : lan});
    if (state.CbotipoLan.index == 1) {
        elements.append({QStringLiteral("lanIP"), QStringLiteral("IP"), state.EdtlanIP});
        elements.append({QStringLiteral("lanMask"), QStringLiteral("Mascara de Rede"), state.EdtlanMask});
        elements.append({QStringLiteral("lanGW"), QStringLiteral("Gateway"), state.EdtlanGW});
        elements.append({QStringLiteral("lanDNS1"), QStringLiteral("DNS Primário"), state.EdtlanDNS1});
        elements.append({QStringLiteral("lanDNS2"), QStringLiteral("DNS Secundário"), state.EdtlanDNS2});
    }
    elements.append({QStringLiteral("proxy"), QStringLiteral("Proxy"), QString::number(state.cboProxy.index)});
    if (state.cboProxy.index == 1) {
        elements.append({QStringLiteral("proxy_ip"), QStringLiteral("IP do Proxy"), state.Edtproxy_ip});
        elements.append({QStringLiteral("proxy_porta"), QStringLiteral("Porta do Proxy"), state.Edtproxy_porta});
        elements.append({QStringLiteral("proxy_user"), QStringLiteral("Usuário do Proxy"), state.Edtproxy_user});
        elements.append({QStringLiteral("proxy_senha"), QStringLiteral("Senha do Proxy"),
                         maskPassword ? maskText(state.Edtproxy_senha) : state.Edtproxy_senha});
    }
    return elements;
}

// Writes a text as element content. CR and LF go out as character references: the document is
// kept on one line without dropping anything that was typed.
void writeContent(QXmlStreamWriter &writer, const QString &text)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        if (i > start)
            writer.writeCharacters(text.mid(start, i - start));
        writer.writeEntityReference(c == u'\r' ? QStringLiteral("#13") : QStringLiteral("#10"));
        start = i + 1;
    }
    writer.writeCharacters(text.mid(start));
}

// The serialised document, or the error text.
std::optional<QString> serialise(const QList<Element> &elements, QString *error)
{
    for (const Element &element : elements) {
        if (!isXmlText(element.text)) {
            *error = QStringLiteral("O campo \"%1\" contém um caractere que não pode ser escrito no documento de "
                                    "configuração de rede.")
                         .arg(element.label);
            return std::nullopt;
        }
    }
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.setAutoFormatting(false);
    writer.writeStartDocument(QStringLiteral("1.0"));
    writer.writeStartElement(QStringLiteral("config"));
    for (const Element &element : elements) {
        writer.writeStartElement(element.name);
        writeContent(writer, element.text);
        writer.writeEndElement();
    }
    writer.writeEndElement();
    if (writer.hasError()) {
        *error = QStringLiteral("Não foi possível montar o documento de configuração de rede.");
        return std::nullopt;
    }
    // The writer puts no line break between its parts; remove any all the same, the text is sent
    // as one line.
    return QString::fromUtf8(bytes).remove(QStringLiteral("\r\n"));
}

} // namespace

QStringList NetworkConfiguration::tipoLanItems()
{
    return {QStringLiteral("DHCP"), QStringLiteral("IP FIXO")};
}

QStringList NetworkConfiguration::tipoInterItems()
{
    return {QStringLiteral("ETHERNET")};
}

QStringList NetworkConfiguration::proxyItems()
{
    return {QStringLiteral("NENHUM"), QStringLiteral("COM CONFIGURAÇÃO"), QStringLiteral("TRANSPARENTE")};
}

QStringList NetworkConfiguration::lanEditNames()
{
    return {QStringLiteral("EdtlanIP"), QStringLiteral("EdtlanMask"), QStringLiteral("EdtlanGW"),
            QStringLiteral("EdtlanDNS1"), QStringLiteral("EdtlanDNS2")};
}

QStringList NetworkConfiguration::proxyEditNames()
{
    return {QStringLiteral("Edtproxy_ip"), QStringLiteral("Edtproxy_porta"), QStringLiteral("Edtproxy_user"),
            QStringLiteral("Edtproxy_senha")};
}

NetworkConfiguration::Enabling NetworkConfiguration::CbotipoLanChange(Enabling current, int index)
{
    if (index == 0)
        current.lanEdits = false;
    else if (index == 1)
        current.lanEdits = true;
    return current;
}

NetworkConfiguration::Enabling NetworkConfiguration::cboProxyChange(Enabling current, int index)
{
    if (index == 0 || index == 2)
        current.proxyEdits = false;
    else if (index == 1)
        current.proxyEdits = true;
    return current;
}

NetworkConfiguration::Document NetworkConfiguration::build(const NetworkPageState &state)
{
    Document document;
    const auto text = serialise(elementsOf(state, false), &document.error);
    if (!text)
        return document;
    const auto shown = serialise(elementsOf(state, true), &document.error);
    if (!shown)
        return document;
    document.ok = true;
    document.text = *text;
    document.shownText = *shown;
    return document;
}

QString NetworkConfiguration::commandText(const QString &sessionNumber, const QString &activationCode,
                                          const QString &shownDocument)
{
    return QStringLiteral("ConfigurarInterfaceDeRede(") + sessionNumber + u',' + maskText(activationCode) + u',' +
           shownDocument + u')';
}

} // namespace kovrex
