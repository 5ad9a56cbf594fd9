#include "documents/SchemaReason.h"

#include <array>
#include <utility>

namespace kovrex {

namespace {

using Kind = SchemaReason::Kind;

// The texts, one per kind. In them {elemento} is the element's path, {valor} the value, {tamanho}
// its length, {regra} the rule it breaks, {esperado} what was expected, {ns} a namespace and
// {linha} the line.
constexpr std::array<std::pair<Kind, const char16_t *>, 16> kTexts{{
    {Kind::NotExpected, u"Elemento {elemento} não esperado nesta posição (linha {linha})."},
    {Kind::NotExpectedInstead,
     u"Elemento {elemento} não esperado nesta posição; esperado: {esperado} (linha {linha})."},
    {Kind::Missing, u"Falta elemento obrigatório em {elemento}; esperado: {esperado} (linha {linha})."},
    {Kind::Pattern, u"Valor '{valor}' de {elemento} fora do padrão {regra} (linha {linha})."},
    {Kind::Length, u"Valor '{valor}' de {elemento} com {tamanho} caracteres; o leiaute pede {regra} (linha {linha})."},
    {Kind::MinLength, u"Valor '{valor}' de {elemento} com {tamanho} caracteres; o mínimo é {regra} (linha {linha})."},
    {Kind::MaxLength, u"Valor '{valor}' de {elemento} com {tamanho} caracteres; o máximo é {regra} (linha {linha})."},
    {Kind::Enumeration, u"Valor '{valor}' de {elemento} fora da lista {regra} (linha {linha})."},
    {Kind::Type, u"Valor '{valor}' de {elemento} não é do tipo {regra} (linha {linha})."},
    {Kind::AttributeMissing, u"Falta o atributo obrigatório {esperado} em {elemento} (linha {linha})."},
    {Kind::AttributeNotAllowed, u"Atributo {elemento} não permitido (linha {linha})."},
    {Kind::TextNotAllowed, u"Texto não permitido em {elemento}, que só contém elementos (linha {linha})."},
    {Kind::ElementsNotAllowed, u"Elementos não permitidos em {elemento}, que só contém um valor (linha {linha})."},
    {Kind::ContentNotAllowed, u"Conteúdo não permitido em {elemento}, que fica vazio (linha {linha})."},
    {Kind::NoDeclaration, u"O nó não e válido nem inválido porque nenhuma declaração de DTD/esquema foi encontrada. "
                          u"Elemento {elemento} do espaço de nomes {ns} (linha {linha})."},
    {Kind::RootNotDeclared, u"O elemento raiz {elemento} não é o documento deste XSD (linha {linha})."},
}};

const char16_t *textOf(Kind kind)
{
    for (const auto &[k, text] : kTexts) {
        if (k == kind)
            return text;
    }
    return u"{elemento} (linha {linha})";
}

} // namespace

QString SchemaReason::text(const Fault &fault)
{
    // One pass over the text, so that a value holding a "{...}" of its own is written as it is.
    const QString pattern = QString::fromUtf16(textOf(fault.kind));
    QString text;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = pattern.indexOf(u'{', from);
        const qsizetype close = open < 0 ? -1 : pattern.indexOf(u'}', open);
        if (close < 0) {
            text += QStringView(pattern).mid(from);
            return text;
        }
        text += QStringView(pattern).mid(from, open - from);
        const QStringView name = QStringView(pattern).mid(open + 1, close - open - 1);
        if (name == u"elemento")
            text += fault.element;
        else if (name == u"valor")
            text += fault.value;
        else if (name == u"tamanho")
            text += fault.length;
        else if (name == u"regra")
            text += fault.rule;
        else if (name == u"esperado")
            text += fault.expected;
        else if (name == u"ns")
            text += fault.nameSpace;
        else if (name == u"linha")
            text += QString::number(fault.line);
        from = close + 1;
    }
}

} // namespace kovrex
