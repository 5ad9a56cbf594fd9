#pragma once

// The test side of the recording device library (fixtures/RecordingSat.cpp): loads it by its full
// path, chooses its answers and reads back the recorded calls; the device functions bound as the
// program binds them, for tests that call the library without the program's loader.

#include "base/SatEntryPoints.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QLibrary>
#include <QList>
#include <QString>

namespace kovrex::test {

// One argument of a recorded call: an integer, a text's exact bytes, or a null text pointer.
struct RecordedArgument
{
    bool isInteger = false;
    bool isNull = false;
    qint32 integer = 0;
    QByteArray bytes;
};

// One recorded call: its function and arguments in call order.
struct RecordedCall
{
    QString function;
    QList<RecordedArgument> arguments;

    qint32 integer(int i) const { return arguments.value(i).integer; }
    QByteArray bytes(int i) const { return arguments.value(i).bytes; }
};

// A record line as the library writes it ("ConsultarSAT|i:123456|s:414243|null").
inline RecordedCall parseRecord(QByteArrayView record)
{
    const QList<QByteArray> parts = record.toByteArray().split('|');
    RecordedCall call;
    call.function = QString::fromLatin1(parts.value(0));
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray &part = parts[i];
        RecordedArgument argument;
        if (part.startsWith("i:")) {
            argument.isInteger = true;
            argument.integer = part.mid(2).toInt();
        } else if (part.startsWith("s:")) {
            argument.bytes = QByteArray::fromHex(part.mid(2));
        } else {
            argument.isNull = true;
        }
        call.arguments.append(argument);
    }
    return call;
}

class RecordingLibrary
{
public:
    explicit RecordingLibrary(const QString &path) : m_library(path)
    {
        if (!m_library.load())
            return;
        m_reset = reinterpret_cast<void (*)()>(m_library.resolve("KovrexFixtureReset"));
        m_setAnswer = reinterpret_cast<void (*)(const char *, int)>(m_library.resolve("KovrexFixtureSetAnswer"));
        m_setDelay = reinterpret_cast<void (*)(int)>(m_library.resolve("KovrexFixtureSetDelay"));
        m_count = reinterpret_cast<int (*)()>(m_library.resolve("KovrexFixtureCallCount"));
        m_record = reinterpret_cast<int (*)(int, char *, int)>(m_library.resolve("KovrexFixtureRecord"));
        bind(m_entryPoints.ComunicarCertificadoICPBRASIL, "ComunicarCertificadoICPBRASIL");
        bind(m_entryPoints.EnviarDadosVenda, "EnviarDadosVenda");
        bind(m_entryPoints.CancelarUltimaVenda, "CancelarUltimaVenda");
        bind(m_entryPoints.ConsultarSAT, "ConsultarSAT");
        bind(m_entryPoints.TesteFimAFim, "TesteFimAFim");
        bind(m_entryPoints.ConsultarStatusOperacional, "ConsultarStatusOperacional");
        bind(m_entryPoints.ConsultarNumeroSessao, "ConsultarNumeroSessao");
        bind(m_entryPoints.AssociarAssinatura, "AssociarAssinatura");
        bind(m_entryPoints.AtualizarSoftwareSAT, "AtualizarSoftwareSAT");
        bind(m_entryPoints.ExtrairLogs, "ExtrairLogs");
        bind(m_entryPoints.BloquearSAT, "BloquearSAT");
        bind(m_entryPoints.DesbloquearSAT, "DesbloquearSAT");
        bind(m_entryPoints.TrocarCodigoDeAtivacao, "TrocarCodigoDeAtivacao");
        bind(m_entryPoints.ConfigurarInterfaceDeRede, "ConfigurarInterfaceDeRede");
        bind(m_entryPoints.AtivarSAT, "AtivarSAT");
        bind(m_entryPoints.SetDriver, "SetDriver");
        bind(m_entryPoints.ConsultarUltimaSessaoFiscal, "ConsultarUltimaSessaoFiscal");
    }

    bool isLoaded() const { return m_reset && m_setAnswer && m_setDelay && m_count && m_record; }
    QString errorString() const { return m_library.errorString(); }

    // No records, the default answer, no delay.
    void reset() { m_reset(); }
    void setAnswer(const QByteArray &answer) { m_setAnswer(answer.constData(), static_cast<int>(answer.size())); }
    void setNullAnswer() { m_setAnswer(nullptr, -1); }
    void setDelay(int ms) { m_setDelay(ms); }

    int count() const { return m_count(); }
    RecordedCall call(int index) const
    {
        const int length = m_record(index, nullptr, 0);
        if (length < 0)
            return {};
        QByteArray record(length + 1, '\0');
        m_record(index, record.data(), static_cast<int>(record.size()));
        record.chop(1);
        return parseRecord(record);
    }
    RecordedCall last() const { return call(count() - 1); }

    // The device functions the library exports (a missing one stays null).
    const SatEntryPoints &entryPoints() const { return m_entryPoints; }

private:
    template <typename Fn>
    void bind(Fn &slot, const char *name)
    {
        slot = reinterpret_cast<Fn>(m_library.resolve(name));
    }

    QLibrary m_library;
    void (*m_reset)() = nullptr;
    void (*m_setAnswer)(const char *, int) = nullptr;
    void (*m_setDelay)(int) = nullptr;
    int (*m_count)() = nullptr;
    int (*m_record)(int, char *, int) = nullptr;
    SatEntryPoints m_entryPoints;
};

} // namespace kovrex::test
