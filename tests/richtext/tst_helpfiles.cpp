/*
 * Checks the help texts by reading each one with RtfReader and searching the resulting plain text
 * and blocks. helpFile_data() supplies one row per function with its file, its result codes and
 * the phrases the text must hold, and helpFile() applies the same checks to every row. The other
 * two tests look at the folders: the source folder must hold exactly the expected names, and the
 * copy in the program folder must be equal byte for byte. A change to a help text that drops a
 * code, a label or a heading therefore fails here.
 */
#include "richtext/RtfReader.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

using namespace kovrex;
using namespace Qt::StringLiterals;

// The help texts of the "Descrição" views, as committed (data/HELP) and as copied into the program
// folder. Each one must read as RTF without faults, be long enough to help, and name the function's
// result codes with the device's messages, the page's fields and the mistakes to avoid.

namespace {

QString sourceHelpDir()
{
    // The build must define the macro as a string literal, since QStringLiteral takes nothing
    // else.
    return QStringLiteral(KOVREX_SOURCE_HELP_DIR);
}

QString programHelpDir()
{
    // An unset variable and an empty one both give an empty result, which programFolderCopy()
    // takes as a reason to skip.
    const QString program = qEnvironmentVariable("KOVREX_PROGRAM_DIR");
    return program.isEmpty() ? QString() : QDir(program).filePath(u"HELP"_s);
}

const QStringList &helpFileNames()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The order has no meaning: folderHoldsTheFifteenFiles() sorts a copy before it
    // compares.
    static const QStringList names{
        u"ConsultarSAT.HLP"_s,
        u"ConfigurarInterfaceDeRede.HLP"_s,
        u"AtivarSAT.HLP"_s,
        u"AssociarAssinatura.HLP"_s,
        u"TesteFimAFim.HLP"_s,
        u"ConsultarStatusOperacional.HLP"_s,
        u"TrocarCodigoDeAtivacao.HLP"_s,
        u"ExtrairLogs.HLP"_s,
        u"EnviarDadosVenda.HLP"_s,
        u"CancelarUltimaVenda.HLP"_s,
        u"ConsultarNumeroSessao.HLP"_s,
        u"BloquearSAT.HLP"_s,
        u"DesbloquearSAT.HLP"_s,
        u"AtualizarSoftwareSAT.HLP"_s,
        u"consultarUltimaSessaoFiscal.HLP"_s,
    };
    return names;
}

// "code=message" items; an item without "=" asks for the code alone.
QStringList codes(const QString &prefix, const QStringList &own)
{
    // Adds the two codes that every function shares to the function's own. For prefix 08 these are
    // 08098 and 08099, so ConsultarSAT, with one code of its own, is checked for three.
    QStringList all = own;
    all << prefix + u"098=SAT em processamento. Tente novamente."_s;
    // Only prefix 06 has a longer message for 099. The parentheses are needed because + binds
    // tighter than the conditional operator.
    all << prefix + (prefix == u"06" ? u"099=Erro desconhecido na emissão"_s : u"099=Erro desconhecido"_s);
    return all;
}

} // namespace

class TstHelpFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void folderHoldsTheFifteenFiles();
    void helpFile_data();
    void helpFile();
    void programFolderCopy();
};

void TstHelpFiles::folderHoldsTheFifteenFiles()
{
    const QDir dir(sourceHelpDir());
    QVERIFY2(dir.exists(), qPrintable(dir.path()));
    // A file that matches both patterns is listed once, so the lists can be compared item by item.
    QStringList found = dir.entryList({u"*.HLP"_s, u"*.hlp"_s}, QDir::Files);
    found.sort();
    // Comparing the whole sorted lists finds a missing file, an extra one and a name with a
    // different capital letter alike.
    QStringList expected = helpFileNames();
    expected.sort();
    // The exact names: the view of ConsultarUltimaSessaoFiscal loads "consultarUltimaSessaoFiscal.HLP",
    // and SetDriver has no help.
    QCOMPARE(found, expected);
}

// One row per help file. The values of a row must follow the order and the types of the columns
// below, because Qt Test matches them by position. The phrases are searched exactly as written
// here, with capitals, accents and quotation marks.
void TstHelpFiles::helpFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("function");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("mentions"); // field labels and facts the text must state

    // The label shared by most pages, with its quotation marks. The rows of ConsultarSAT and
    // TrocarCodigoDeAtivacao go without it.
    const QString code = u"\"Código de Ativação:\""_s;
    QTest::newRow("ConsultarSAT") << u"ConsultarSAT.HLP"_s << u"ConsultarSAT"_s
                                  << codes(u"08"_s, {u"08000=SAT em operação"_s})
                                  << QStringList{u"numeroSessao"_s, u"ConsultarStatusOperacional"_s};
    // The labels must match letter for letter, so "Mascara" stands without an accent. The last two
    // phrases are sample values, the address with three digits in each part.
    QTest::newRow("ConfigurarInterfaceDeRede")
        << u"ConfigurarInterfaceDeRede.HLP"_s << u"ConfigurarInterfaceDeRede"_s
        << codes(u"12"_s, {u"12000=Rede Configurada com Sucesso"_s, u"12001=Código de ativação inválido"_s,
                           u"12002=Falha na configuração / dados fora do padrão"_s})
        << QStringList{code,
                       u"\"Tipo de Rede:\""_s,
                       u"\"Interface:\""_s,
                       u"\"IP:\""_s,
                       u"\"Mascara de Rede:\""_s,
                       u"\"Gateway:\""_s,
                       u"\"DNS Primário:\""_s,
                       u"\"DNS Secundário:\""_s,
                       u"\"Proxy:\""_s,
                       u"\"IP do Proxy:\""_s,
                       u"\"Porta do Proxy:\""_s,
                       u"\"Usuário do Proxy:\""_s,
                       u"\"Senha do Proxy:\""_s,
                       u"00000000"_s,
                       u"192.168.001.050"_s};
    // Eight codes of its own, 04000 to 04007, and the two shared ones: ten are looked for.
    QTest::newRow("AtivarSAT")
        << u"AtivarSAT.HLP"_s << u"AtivarSAT"_s
        << codes(u"04"_s, {u"04000=Ativado corretamente"_s, u"04001=Erro na criação do certificado"_s,
                           u"04002=SEFAZ não reconhece este SAT (CNPJ inválido)"_s, u"04003=SAT já ativado"_s,
                           u"04004=SAT com uso cessado"_s, u"04005=Erro de comunicação com a SEFAZ"_s,
                           u"04006=CSR ICP-BRASIL criado com sucesso"_s, u"04007=Erro na criação do CSR ICP-BRASIL"_s})
        << QStringList{
               code,   u"\"CNPJ do Contribuinte:\""_s, u"\"UF:\""_s, u"\"Tipo de Certificado:\""_s, u"subComando"_s,
               u"35"_s};
    QTest::newRow("AssociarAssinatura")
        << u"AssociarAssinatura.HLP"_s << u"AssociarAssinatura"_s
        << codes(u"13"_s, {u"13000=Assinatura do AC Registrada"_s, u"13001=Erro de comunicação com a SEFAZ"_s,
                           u"13002=Assinatura fora do padrão"_s,
                           u"13003=CNPJ da Software House ou do contribuinte não confere com a assinatura"_s})
        << QStringList{code,
                       u"\"CNPJ do Contribuinte:\""_s,
                       u"\"CNPJ Software House:\""_s,
                       u"\"Assinatura do Aplicativo Comercial:\""_s,
                       u"344 caracteres"_s,
                       u"28 dígitos"_s,
                       u"CCCC"_s};
    // "Usando XML FimAFim Padrão" is the notice the end-to-end loading shows when no file is
    // named, so the help has to explain it in the same words.
    QTest::newRow("TesteFimAFim") << u"TesteFimAFim.HLP"_s << u"TesteFimAFim"_s
                                  << codes(u"09"_s,
                                           {u"09000=Emitido com sucesso"_s, u"09001=Código de ativação inválido"_s,
                                            u"09002=SAT ainda não ativado"_s})
                                  << QStringList{code, u"\"CFe a Transmitir:\""_s, u"Usando XML FimAFim Padrão"_s,
                                                 u"Resp_CFeFimAFim.xml"_s, u"numDocFiscal"_s};
    // The names in capitals are searched as they are, underscores and hyphens included.
    QTest::newRow("ConsultarStatusOperacional")
        << u"ConsultarStatusOperacional.HLP"_s << u"ConsultarStatusOperacional"_s
        << codes(u"10"_s, {u"10000=Resposta com sucesso"_s, u"10001=Código de ativação inválido"_s})
        << QStringList{code,
                       u"NSERIE"_s,
                       u"STATUS_LAN"_s,
                       u"ULTIMO_CF-E-SAT"_s,
                       u"ESTADO_OPERACAO"_s,
                       u"DESBLOQUEADO"_s,
                       u"BLOQUEIO SEFAZ"_s,
                       u"BLOQUEIO CONTRIBUINTE"_s,
                       u"BLOQUEIO AUTONOMO"_s,
                       u"BLOQUEIO PARA DESATIVACAO"_s};
    // "código de emergência" in small letters isn't satisfied by the label "Código de
    // Emergência:", because the search respects case: the term must also appear in the running
    // text.
    QTest::newRow("TrocarCodigoDeAtivacao")
        << u"TrocarCodigoDeAtivacao.HLP"_s << u"TrocarCodigoDeAtivacao"_s
        << codes(u"18"_s, {u"18000=Código de ativação alterado com sucesso"_s, u"18001=Código de ativação inválido"_s,
                           u"18002=Código de ativação de emergência incorreto"_s})
        << QStringList{u"\"Código de Ativação Atual:\""_s, u"\"Código de Emergência:\""_s,
                       u"\"Usar Código de emergência\""_s, u"\"Novo Código de Ativação:\""_s,
                       u"\"Redigite Novo Código:\""_s,     u"opcao"_s,
                       u"código de emergência"_s};
    QTest::newRow("ExtrairLogs") << u"ExtrairLogs.HLP"_s << u"ExtrairLogs"_s
                                 << codes(u"15"_s,
                                          {u"15000=Transferência completa"_s, u"15001=Código de ativação inválido"_s,
                                           u"15002=Transferência em andamento"_s})
                                 << QStringList{code, u"Base64"_s, u"Log Decodificado"_s};
    // The only row with prefix 06, so codes() adds "06099=Erro desconhecido na emissão" here.
    QTest::newRow("EnviarDadosVenda")
        << u"EnviarDadosVenda.HLP"_s << u"EnviarDadosVenda"_s
        << codes(u"06"_s,
                 {u"06000=Emitido com sucesso + conteúdo notas"_s, u"06001=Código de ativação inválido"_s,
                  u"06002=SAT ainda não ativado"_s, u"06003=SAT não vinculado ao AC"_s,
                  u"06004=Vinculação do AC não confere"_s, u"06005=Tamanho do CF-e-SAT superior a 1.500KB"_s,
                  u"06006=SAT bloqueado pelo contribuinte"_s, u"06007=SAT bloqueado pela SEFAZ"_s,
                  u"06008=SAT bloqueado por falta de comunicação"_s,
                  u"06009=SAT bloqueado, código de ativação incorreto"_s, u"06010=Erro de validação do conteúdo"_s})
        << QStringList{code,
                       u"\"CFe a Transmitir:\""_s,
                       u"arquivoCFeBase64"_s,
                       u"timeStamp"_s,
                       u"chaveConsulta"_s,
                       u"valorTotalCFe"_s,
                       u"CPFCNPJValue"_s,
                       u"assinaturaQRCODE"_s,
                       u"Resp_"_s,
                       u"30 minutos"_s};
    // The last phrase is the same text that DocumentTextLoader::notGeneratedMessage() returns; if
    // one changes, the other has to follow.
    QTest::newRow("CancelarUltimaVenda") << u"CancelarUltimaVenda.HLP"_s << u"CancelarUltimaVenda"_s
                                         << codes(u"07"_s,
                                                  {u"07000=Cupom cancelado com sucesso + conteúdo CF-e-SAT cancelado"_s,
                                                   u"07001=Código de ativação inválido"_s, u"07002=Cupom inválido"_s,
                                                   u"07003=SAT bloqueado pelo contribuinte"_s,
                                                   u"07004=SAT bloqueado pela SEFAZ"_s,
                                                   u"07005=SAT bloqueado por falta de comunicação"_s,
                                                   u"07006=SAT bloqueado, código de ativação incorreto"_s,
                                                   u"07007=Erro de validação do conteúdo"_s})
                                         << QStringList{code,
                                                        u"\"Cancelamento usando XML do CFe emitido\""_s,
                                                        u"\"XML de Cancelam.:\""_s,
                                                        u"\"CFe Emitido:\""_s,
                                                        u"\"Gerar CFeCanc.\""_s,
                                                        u"chCanc"_s,
                                                        u"30 minutos"_s,
                                                        u"última venda"_s,
                                                        u"Arquivo de CFeCanc ainda não foi gerado"_s};
    // There is no 11000 in this list: the function's own codes start at 11001.
    QTest::newRow("ConsultarNumeroSessao")
        << u"ConsultarNumeroSessao.HLP"_s << u"ConsultarNumeroSessao"_s
        << codes(u"11"_s, {u"11001=Código de ativação inválido"_s, u"11002=SAT ainda não ativado"_s,
                           u"11003=Sessão não existe"_s})
        << QStringList{code, u"\"Sessão a Consultar:\""_s, u"cNumeroDeSessao"_s};
    // This text and that of DesbloquearSAT overlap on purpose in what they name: here the opposite
    // function must be mentioned.
    QTest::newRow("BloquearSAT") << u"BloquearSAT.HLP"_s << u"BloquearSAT"_s
                                 << codes(u"16"_s, {u"16000=Equipamento SAT bloqueado com sucesso"_s,
                                                    u"16001=Código de ativação inválido"_s, u"16002=SAT já bloqueado"_s,
                                                    u"16003=Erro de comunicação com a SEFAZ"_s,
                                                    u"16004=Não existe parametrização de bloqueio disponível"_s})
                                 << QStringList{code, u"DesbloquearSAT"_s};
    // "BLOQUEIO CONTRIBUINTE" is also among the phrases required of the ConsultarStatusOperacional
    // text.
    QTest::newRow("DesbloquearSAT") << u"DesbloquearSAT.HLP"_s << u"DesbloquearSAT"_s
                                    << codes(u"17"_s, {u"17000=Equipamento SAT desbloqueado com sucesso"_s,
                                                       u"17001=Código de ativação inválido"_s,
                                                       u"17002=SAT bloqueado pela SEFAZ"_s})
                                    << QStringList{code, u"BLOQUEIO CONTRIBUINTE"_s};
    QTest::newRow("AtualizarSoftwareSAT")
        << u"AtualizarSoftwareSAT.HLP"_s << u"AtualizarSoftwareSAT"_s
        << codes(u"14"_s, {u"14000=Software atualizado com sucesso"_s, u"14001=Código de ativação inválido"_s,
                           u"14002=Atualização em andamento"_s, u"14003=Erro na atualização"_s})
        << QStringList{code, u"VER_SB"_s};
    // 06000 and 07000 carry no message, so only the numbers are looked for; they are listed with
    // their messages under EnviarDadosVenda and CancelarUltimaVenda. The file name starts with a
    // small letter, the function name with a capital.
    QTest::newRow("ConsultarUltimaSessaoFiscal")
        << u"consultarUltimaSessaoFiscal.HLP"_s << u"ConsultarUltimaSessaoFiscal"_s
        << codes(u"19"_s, {u"06000"_s, u"07000"_s, u"19001=Código de ativação inválido"_s,
                           u"19002=SAT ainda não ativado"_s, u"19003=Não existe sessão fiscal"_s})
        << QStringList{code, u"EnviarDadosVenda"_s, u"CancelarUltimaVenda"_s};
}

// Goes from the raw bytes to the parsed document and then to its text. The checks on the bytes
// come first, since a file with a wrong header would make the later failures hard to understand.
void TstHelpFiles::helpFile()
{
    QFETCH(QString, file);
    QFETCH(QString, function);
    QFETCH(QStringList, codes);
    QFETCH(QStringList, mentions);

    QFile f(QDir(sourceHelpDir()).filePath(file));
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
    const QByteArray bytes = f.readAll();

    // Rich text in the code page of Brazilian Windows, accented letters written as \'hh escapes.
    QVERIFY(bytes.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    // The cast matters where char is signed: a byte such as E7 would be negative there and pass
    // the comparison with 0x80.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        QVERIFY2(static_cast<unsigned char>(bytes[i]) < 0x80, qPrintable(u"byte %1 is not 7-bit"_s.arg(i)));

    QTextDocument doc;
    // The reader is kept as an object because the two flags below are asked after read().
    RtfReader reader;
    QVERIFY(reader.read(bytes, doc));
    QVERIFY(!reader.wasMalformed());
    QVERIFY(!reader.wasTruncated());
    const QString text = doc.toPlainText();
    // A lower bound in characters of plain text, without the RTF markup; the measured size is
    // printed when it fails.
    QVERIFY2(text.size() > 1500, qPrintable(QString::number(text.size())));
    // U+FFFD is what the reader puts in place of a character it won't let into the document.
    QVERIFY(!text.contains(QChar(0xFFFD)));
    // The first paragraph must be the function name and nothing else.
    QVERIFY(doc.begin().text() == function); // the title

    for (const QString &heading : {u"Para que serve"_s, u"Parâmetros e campos da página"_s, u"Resposta"_s,
                                   u"Códigos de retorno"_s, u"Exemplo"_s, u"Cuidados e erros comuns"_s}) {
        // A heading has to be the whole text of one paragraph; the same words inside a sentence
        // don't count.
        bool found = false;
        for (QTextBlock b = doc.begin(); b.isValid() && !found; b = b.next())
            found = b.text() == heading;
        QVERIFY2(found, qPrintable(heading));
    }

    // Every result code, each with the device's message.
    for (const QString &item : codes) {
        // "08000=SAT em operação" splits into the number "08000" and, below, the line "08000 – SAT
        // em operação". An item without "=" is taken whole as the number.
        const qsizetype eq = item.indexOf(u'=');
        const QString number = eq < 0 ? item : item.left(eq);
        // The word boundaries keep a code from being found inside a longer run of digits. The
        // items begin with digits only, so nothing needs escaping in the pattern.
        QVERIFY2(text.contains(QRegularExpression(u"\\b"_s + number + u"\\b"_s)), qPrintable(number));
        if (eq >= 0) {
            // The help texts must use an en dash between code and message; a plain hyphen fails.
            const QString line = number + u" – "_s + item.mid(eq + 1);
            QVERIFY2(text.contains(line), qPrintable(line));
        }
    }
    for (const QString &mention : mentions)
        QVERIFY2(text.contains(mention), qPrintable(mention));

    // The example shows a call and its answer.
    QVERIFY(text.contains(u"Comando:  "_s + function + u"("_s));
    // Both prefixes are ten characters long, which is why "Comando:" has two spaces after it and
    // "Resposta:" one. The spaces are part of the search.
    QVERIFY(text.contains(u"Resposta: "_s));

    // The lists are read as lists, and the prototype is there.
    int listItems = 0;
    // textList() is null for a paragraph outside a list, so bullets typed as ordinary text aren't
    // counted.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        listItems += b.textList() ? 1 : 0;
    QVERIFY(listItems >= 8);
    // The spacing of the prototype counts too, for example "char * ConsultarSAT( int
    // numeroSessao".
    QVERIFY(text.contains(u"char * "_s + function + u"( int numeroSessao"_s));
}

void TstHelpFiles::programFolderCopy()
{
    const QString dirPath = programHelpDir();
    // The copy exists only after the program folder was built, so its absence is a skip and not a
    // failure.
    if (dirPath.isEmpty() || !QDir(dirPath).exists())
        QSKIP("KOVREX_PROGRAM_DIR/HELP is not there: the program folder has not been built");
    // Goes through the expected names, not the folder's content: an extra file in the copy isn't
    // noticed, a missing one is.
    for (const QString &name : helpFileNames()) {
        QFile source(QDir(sourceHelpDir()).filePath(name));
        QFile copy(QDir(dirPath).filePath(name));
        QVERIFY(source.open(QIODevice::ReadOnly));
        QVERIFY2(copy.open(QIODevice::ReadOnly), qPrintable(copy.fileName()));
        // Compared as bytes, so a copy with converted line ends fails; the message names the file.
        QVERIFY2(source.readAll() == copy.readAll(), qPrintable(name));
    }
}

// Starts a GUI application, because QTextDocument works with fonts.
QTEST_MAIN(TstHelpFiles)
#include "tst_helpfiles.moc"
