/*
 * Loads the device library at run time and gives tests plain functions that take and return
 * QByteArray. load() must succeed first: it fills one shared table of function pointers, and the
 * wrappers call through that table without checking it. A wrapper passes private copies of its
 * texts and copies the answer out; fields() then splits that answer at its bars. StateFolder
 * points the process at a fresh device folder through an environment variable, so the newest one
 * decides which device later calls reach. The remaining helpers activate the device and build sale
 * and cancellation XML for it.
 */
#include "SatLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace sat {

namespace {

Raw g_raw;
// Set only after all seventeen names resolve, so a failed load() is tried again in full on the
// next call.
bool g_loaded = false;

QByteArray copy(const char *answer)
{
    // A null answer becomes a null QByteArray, which isNull() tells apart from an empty text.
    // Otherwise the bytes are copied up to the NUL, so the result does not depend on the library's
    // buffer.
    return answer != nullptr ? QByteArray(answer) : QByteArray();
}

// The library takes char*: hand it a private, NUL-terminated copy.
struct Arg
{
    // Copying a QByteArray only shares its buffer; detach() forces a separate one, so a write
    // through the char* cannot reach the caller's data. The temporary lives until the end of the
    // full expression, which covers both the call and the copy of its answer.
    explicit Arg(const QByteArray &value) : m_bytes(value) { m_bytes.detach(); }
    // Does not yield a null pointer, even for a null QByteArray: data() then points at an empty
    // text. Calls with real null pointers go through raw().
    operator char *() { return m_bytes.data(); }
    QByteArray m_bytes;
};

#if defined(_WIN32)
using Handle = HMODULE;

template <typename T>
bool resolve(Handle handle, const char *name, T &slot)
{
    // The step through void* lets the generic FARPROC be cast to the slot's own signature. The
    // compiler cannot check that signature against the library, so the types in Raw must match the
    // exports.
    slot = reinterpret_cast<T>(reinterpret_cast<void *>(GetProcAddress(handle, name)));
    return slot != nullptr;
}

Handle openLibrary(const QString &path, QString *error)
{
    // By its full path only, as the workbench loads it.
    const QString native = QDir::toNativeSeparators(path);
    // The altered search path makes Windows look for the library's own dependencies beside it. The
    // flag needs an absolute path, which load() checks beforehand.
    Handle handle =
        LoadLibraryExW(reinterpret_cast<const wchar_t *>(native.utf16()), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (handle == nullptr)
        *error = QStringLiteral("LoadLibraryExW: erro %1").arg(GetLastError());
    return handle;
}
#else
using Handle = void *;

template <typename T>
bool resolve(Handle handle, const char *name, T &slot)
{
    slot = reinterpret_cast<T>(dlsym(handle, name));
    return slot != nullptr;
}

Handle openLibrary(const QString &path, QString *error)
{
    // RTLD_NOW makes unresolved function symbols fail here rather than at the first call;
    // RTLD_LOCAL keeps the library's symbols out of the lookup for libraries loaded later.
    Handle handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        *error = QString::fromLocal8Bit(dlerror());
    return handle;
}
#endif

} // namespace

QString libraryPath()
{
    // An unset variable gives an empty folder, so the result is then a relative path, which load()
    // rejects.
    const QString folder = qEnvironmentVariable("KOVREX_PROGRAM_DIR");
#if defined(_WIN32)
    return QDir(folder).filePath(QStringLiteral("sat.dll"));
#else
    return QDir(folder).filePath(QStringLiteral("libsat.so"));
#endif
}

bool load(QString *error)
{
    // Repeated calls cost nothing once loaded. error is written without a null check on the
    // failure paths, so it must point at a string.
    if (g_loaded)
        return true;
    const QString path = libraryPath();
    if (!QFileInfo(path).isAbsolute()) {
        *error = QStringLiteral("KOVREX_PROGRAM_DIR não indica a pasta do programa");
        return false;
    }
    // The handle is not kept or closed: the pointers in g_raw stay valid only while the library
    // remains mapped.
    const Handle handle = openLibrary(path, error);
    if (handle == nullptr)
        return false;
    // &= does not short-circuit, so the later names are still looked up after one is missing. A
    // failed load can therefore leave the table partly filled.
    bool ok = true;
    ok &= resolve(handle, "ComunicarCertificadoICPBRASIL", g_raw.ComunicarCertificadoICPBRASIL);
    ok &= resolve(handle, "EnviarDadosVenda", g_raw.EnviarDadosVenda);
    ok &= resolve(handle, "CancelarUltimaVenda", g_raw.CancelarUltimaVenda);
    ok &= resolve(handle, "ConsultarSAT", g_raw.ConsultarSAT);
    ok &= resolve(handle, "TesteFimAFim", g_raw.TesteFimAFim);
    ok &= resolve(handle, "ConsultarStatusOperacional", g_raw.ConsultarStatusOperacional);
    ok &= resolve(handle, "ConsultarNumeroSessao", g_raw.ConsultarNumeroSessao);
    ok &= resolve(handle, "AssociarAssinatura", g_raw.AssociarAssinatura);
    ok &= resolve(handle, "AtualizarSoftwareSAT", g_raw.AtualizarSoftwareSAT);
    ok &= resolve(handle, "ExtrairLogs", g_raw.ExtrairLogs);
    ok &= resolve(handle, "BloquearSAT", g_raw.BloquearSAT);
    ok &= resolve(handle, "DesbloquearSAT", g_raw.DesbloquearSAT);
    ok &= resolve(handle, "TrocarCodigoDeAtivacao", g_raw.TrocarCodigoDeAtivacao);
    ok &= resolve(handle, "ConfigurarInterfaceDeRede", g_raw.ConfigurarInterfaceDeRede);
    ok &= resolve(handle, "AtivarSAT", g_raw.AtivarSAT);
    ok &= resolve(handle, "SetDriver", g_raw.SetDriver);
    ok &= resolve(handle, "ConsultarUltimaSessaoFiscal", g_raw.ConsultarUltimaSessaoFiscal);
    if (!ok) {
        *error = QStringLiteral("a biblioteca não exporta as dezessete funções");
        return false;
    }
    g_loaded = true;
    return true;
}

const Raw &raw()
{
    // The pointers are null until load() has run. Callers get the live table, not a copy.
    return g_raw;
}

QByteArray ComunicarCertificadoICPBRASIL(int session, const QByteArray &code, const QByteArray &certificate)
{
    return copy(g_raw.ComunicarCertificadoICPBRASIL(session, Arg(code), Arg(certificate)));
}

QByteArray EnviarDadosVenda(int session, const QByteArray &code, const QByteArray &sale)
{
    return copy(g_raw.EnviarDadosVenda(session, Arg(code), Arg(sale)));
}

QByteArray CancelarUltimaVenda(int session, const QByteArray &code, const QByteArray &key, const QByteArray &data)
{
    return copy(g_raw.CancelarUltimaVenda(session, Arg(code), Arg(key), Arg(data)));
}

QByteArray ConsultarSAT(int session)
{
    return copy(g_raw.ConsultarSAT(session));
}

QByteArray TesteFimAFim(int session, const QByteArray &code, const QByteArray &sale)
{
    return copy(g_raw.TesteFimAFim(session, Arg(code), Arg(sale)));
}

QByteArray ConsultarStatusOperacional(int session, const QByteArray &code)
{
    return copy(g_raw.ConsultarStatusOperacional(session, Arg(code)));
}

QByteArray ConsultarNumeroSessao(int session, const QByteArray &code, int asked)
{
    return copy(g_raw.ConsultarNumeroSessao(session, Arg(code), asked));
}

QByteArray AssociarAssinatura(int session, const QByteArray &code, const QByteArray &cnpjs, const QByteArray &sign)
{
    return copy(g_raw.AssociarAssinatura(session, Arg(code), Arg(cnpjs), Arg(sign)));
}

QByteArray AtualizarSoftwareSAT(int session, const QByteArray &code)
{
    return copy(g_raw.AtualizarSoftwareSAT(session, Arg(code)));
}

QByteArray ExtrairLogs(int session, const QByteArray &code)
{
    return copy(g_raw.ExtrairLogs(session, Arg(code)));
}

QByteArray BloquearSAT(int session, const QByteArray &code)
{
    return copy(g_raw.BloquearSAT(session, Arg(code)));
}

QByteArray DesbloquearSAT(int session, const QByteArray &code)
{
    return copy(g_raw.DesbloquearSAT(session, Arg(code)));
}

QByteArray TrocarCodigoDeAtivacao(int session, const QByteArray &code, int opcao, const QByteArray &newCode,
                                  const QByteArray &confirmation)
{
    // The new code and its confirmation are passed on without being compared here, so a test can
    // send a mismatch to the library.
    return copy(g_raw.TrocarCodigoDeAtivacao(session, Arg(code), opcao, Arg(newCode), Arg(confirmation)));
}

QByteArray ConfigurarInterfaceDeRede(int session, const QByteArray &code, const QByteArray &config)
{
    return copy(g_raw.ConfigurarInterfaceDeRede(session, Arg(code), Arg(config)));
}

QByteArray AtivarSAT(int session, int subComando, const QByteArray &code, const QByteArray &cnpj, int cUF)
{
    return copy(g_raw.AtivarSAT(session, subComando, Arg(code), Arg(cnpj), cUF));
}

QByteArray SetDriver(const QByteArray &command, const QByteArray &value)
{
    // Takes no session number, and its answer begins with the result code: in "98|SAT em
    // processamento..." the code is field 0, where the session commands have it in field 1.
    return copy(g_raw.SetDriver(Arg(command), Arg(value)));
}

QByteArray ConsultarUltimaSessaoFiscal(int session, const QByteArray &code)
{
    return copy(g_raw.ConsultarUltimaSessaoFiscal(session, Arg(code)));
}

QByteArrayList fields(const QByteArray &answer)
{
    // Empty fields are kept, so positions stay fixed: "000001|08000|SAT em operação||" gives five
    // fields, the last two empty. An empty answer gives one empty field, and value(1) on it is
    // empty rather than out of bounds.
    return answer.split('|');
}

StateFolder::StateFolder()
{
    // Must come before SetDriver, so that the latency is set on this folder's device. The variable
    // is process-wide and is not restored on destruction.
    qputenv("KOVREX_SAT_ESTADO", QFile::encodeName(m_dir.path()));
    SetDriver("Latencia", "0");
}

// QTemporaryDir replaces the XXXXXX with a unique suffix. The parent must already exist, otherwise
// isValid() is false.
StateFolder::StateFolder(const QString &parent) : m_dir(parent + QStringLiteral("/kovrex-sat-XXXXXX"))
{
    qputenv("KOVREX_SAT_ESTADO", QFile::encodeName(m_dir.path()));
    SetDriver("Latencia", "0");
}

QByteArray StateFolder::emergencyCode() const
{
    QFile label(file(QStringLiteral("codigo-emergencia.txt")));
    if (!label.open(QIODevice::ReadOnly))
        return {};
    // Trimming drops a line end after the code. A label that cannot be opened gives an empty
    // result instead of an error.
    return label.readAll().trimmed();
}

bool activateAndLink()
{
    const QByteArrayList a = fields(AtivarSAT(100001, 1, kCode, kTaxpayerCnpj, 35));
    if (a.value(1) != "04000")
        return false;
    // The linked text is the two 14-digit CNPJs joined, software house first, 28 digits in all.
    // The QByteArray wrapper is needed because two char pointers cannot be added.
    const QByteArrayList b =
        fields(AssociarAssinatura(100002, kCode, QByteArray(kTestSoftwareHouse) + kTaxpayerCnpj, kTestSignature));
    return b.value(1) == "13000";
}

// extraTotal is inserted as raw XML inside <total>, and buyerCpf is not escaped either.
QByteArray ownSale(int items, const QByteArray &buyerCpf, const QByteArray &extraTotal)
{
    QByteArray doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe><infCFe versaoDadosEnt=\"0.07\"><ide><CNPJ>";
    doc += kTestSoftwareHouse;
    doc += "</CNPJ><signAC>";
    doc += kTestSignature;
    doc += "</signAC><numeroCaixa>002</numeroCaixa></ide><emit><CNPJ>";
    doc += kTaxpayerCnpj;
    doc += "</CNPJ><IE>";
    doc += kTaxpayerIe;
    doc += "</IE><indRatISSQN>N</indRatISSQN></emit><dest>";
    if (!buyerCpf.isEmpty())
        doc += "<CPF>" + buyerCpf + "</CPF>";
    doc += "</dest>";
    for (int i = 1; i <= items; ++i) {
        // An item is 1.5000 x 2.00 = 3.00, which matches both vBC values. The accents and the
        // &amp; make the text exercise UTF-8 and XML escaping.
        doc += "<det nItem=\"" + QByteArray::number(i) + "\"><prod><cProd>" + QByteArray::number(1000 + i) +
               "</cProd><xProd>PÃO DE QUEIJO &amp; CAFÉ " + QByteArray::number(i) +
               "</xProd><CFOP>5102</CFOP><uCom>UN</uCom><qCom>1.5000</qCom><vUnCom>2.00</vUnCom>"
               "<indRegra>A</indRegra></prod><imposto><ICMS><ICMS00><Orig>0</Orig><CST>00</CST><pICMS>18.00</pICMS>"
               "</ICMS00></ICMS><PIS><PISAliq><CST>01</CST><vBC>3.00</vBC><pPIS>0.0165</pPIS></PISAliq></PIS>"
               "<COFINS><COFINSAliq><CST>01</CST><vBC>3.00</vBC><pCOFINS>0.0760</pCOFINS></COFINSAliq></COFINS>"
               "</imposto></det>";
    }
    // Pays 3.00 per item plus 10.00, so one item is paid with 13.00 and leaves 10.00 over the item
    // total.
    doc += "<total>" + extraTotal + "</total><pgto><MP><cMP>01</cMP><vMP>" + QByteArray::number(items * 3 + 10) +
           ".00</vMP></MP></pgto></infCFe></CFe>";
    return doc;
}

QByteArray ownCancellation(const QByteArray &key, const QByteArray &buyerCpf)
{
    // The key goes into chCanc exactly as given, so a prefix it needs must already be part of it.
    QByteArray doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFeCanc><infCFe chCanc=\"" + key + "\"><ide><CNPJ>";
    doc += kTestSoftwareHouse;
    doc += "</CNPJ><signAC>";
    doc += kTestSignature;
    doc += "</signAC><numeroCaixa>002</numeroCaixa></ide><emit></emit><dest>";
    if (!buyerCpf.isEmpty())
        doc += "<CPF>" + buyerCpf + "</CPF>";
    doc += "</dest><total></total><infAdic></infAdic></infCFe></CFeCanc>";
    return doc;
}

QByteArray adaptedReference(const QByteArray &document)
{
    QByteArray out = document;
    // Matches only an <emit> whose 14-digit CNPJ is directly followed by the IE, with optional
    // white space between. A document without that shape comes back with its text unchanged.
    static const QRegularExpression emit(QStringLiteral("<emit>\\s*<CNPJ>\\d{14}</CNPJ>\\s*<IE>[^<]*</IE>"));
    QString text = QString::fromUtf8(out);
    text.replace(emit, QStringLiteral("<emit><CNPJ>%1</CNPJ><IE>%2</IE>")
                           .arg(QLatin1String(kTaxpayerCnpj), QLatin1String(kTaxpayerIe)));
    return text.toUtf8();
}

// Weights run 2 to 9 from the right and then start again at 2. For "43" the sum is 3x2 + 4x3 = 18,
// 18 % 11 = 7, and the digit is 11 - 7 = 4. Remainders 0 and 1 would give 11 and 10, which become
// 0.
int checkDigit(const QByteArray &digits43)
{
    int sum = 0;
    int weight = 2;
    for (qsizetype i = digits43.size() - 1; i >= 0; --i) {
        sum += (digits43.at(i) - '0') * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    const int digit = 11 - sum % 11;
    return digit >= 10 ? 0 : digit;
}

} // namespace sat
