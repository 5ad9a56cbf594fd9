/*
 * Drives the recording library from a test: load() resolves the control functions and fills the
 * table that calls are made through. A test then sets an answer or a delay, makes calls through
 * entryPoints() and reads them back as Call values parsed from the library's text record. load()
 * must have returned true first, because the control wrappers call through pointers that are null
 * until then and do not check them.
 */
#pragma once

// Test side of the recording device library (fixtures/SatRecorder.cpp): loads it by full path,
// binds the entry-point table and reads back the recorded calls.

#include "base/SatEntryPoints.h"

#include <QByteArray>
#include <QLibrary>
#include <QList>
#include <QString>

class RecorderLibrary
{
public:
    // One recorded argument. integer counts only when isInteger is set and bytes only when neither
    // flag is; isNull keeps a null pointer apart from an empty string, which also has empty bytes.
    struct Argument
    {
        bool isInteger = false;
        bool isNull = false;
        qint32 integer = 0;
        QByteArray bytes;
    };
    struct Call
    {
        QByteArray function;
        QList<Argument> arguments;
    };

    bool load()
    {
        m_library.setFileName(QStringLiteral(KOVREX_RECORDER_PATH));
        if (!m_library.load())
            return false;
        m_setAnswer = reinterpret_cast<SetAnswer>(m_library.resolve("RecorderSetAnswer"));
        m_setDelay = reinterpret_cast<SetDelay>(m_library.resolve("RecorderSetDelayMs"));
        m_reset = reinterpret_cast<Reset>(m_library.resolve("RecorderReset"));
        m_count = reinterpret_cast<Count>(m_library.resolve("RecorderCallCount"));
        m_call = reinterpret_cast<GetCall>(m_library.resolve("RecorderCall"));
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
        // The result covers the five control functions only. An entry point that does not resolve
        // leaves null in its slot, and load() still returns true.
        return m_setAnswer && m_setDelay && m_reset && m_count && m_call;
    }

    QString errorString() const { return m_library.errorString(); }
    const kovrex::SatEntryPoints &entryPoints() const { return m_entryPoints; }

    void reset() { m_reset(); }
    // The length goes along with the pointer, so the answer need not end at its first zero byte;
    // the last argument is 1 only for a null answer.
    void setAnswer(const QByteArray &answer) { m_setAnswer(answer.constData(), int(answer.size()), 0); }
    void setNullAnswer() { m_setAnswer(nullptr, 0, 1); }
    void setDelayMs(int ms) { m_setDelay(ms); }
    int callCount() const { return m_count(); }

    Call call(int index) const
    {
        // The first call passes no buffer and only asks for the size; the second fills a buffer of
        // exactly that size.
        QByteArray raw(m_call(index, nullptr, 0), '\0');
        m_call(index, raw.data(), int(raw.size()));
        Call c;
        qsizetype pos = raw.indexOf('\n');
        c.function = raw.left(pos);
        ++pos;
        // After the name line, each argument starts with a kind letter. "ConsultarSAT\ni7\n" gives
        // pos 13, the digits at 14 and the end at 15, so integer is 7 and pos 16 ends the loop.
        while (pos < raw.size()) {
            Argument a;
            const char kind = raw.at(pos);
            if (kind == 'i') {
                const qsizetype end = raw.indexOf('\n', pos);
                a.isInteger = true;
                a.integer = raw.mid(pos + 1, end - pos - 1).toInt();
                pos = end + 1;
            } else if (kind == 'n') {
                a.isNull = true;
                pos += 2;
            } else {
                // Text carries its length because it may itself hold line breaks. With "3:a\nb\n"
                // after the kind letter, length is 3, bytes is "a\nb", and the last + 1 steps over
                // the closing line break.
                const qsizetype colon = raw.indexOf(':', pos);
                const qsizetype length = raw.mid(pos + 1, colon - pos - 1).toLongLong();
                a.bytes = raw.mid(colon + 1, length);
                pos = colon + 1 + length + 1;
            }
            c.arguments << a;
        }
        return c;
    }
    // Needs at least one recorded call; with none, the index passed on is -1.
    Call lastCall() const { return call(callCount() - 1); }

private:
    using SetAnswer = void (*)(const char *, int, int);
    using SetDelay = void (*)(int);
    using Reset = void (*)();
    using Count = int (*)();
    using GetCall = int (*)(int, char *, int);

    // Fn is deduced from the table's field, so the cast follows the declared signature; the
    // compiler cannot check that name belongs to that field.
    template <typename Fn> void bind(Fn &slot, const char *name)
    {
        slot = reinterpret_cast<Fn>(m_library.resolve(name));
    }

    QLibrary m_library;
    kovrex::SatEntryPoints m_entryPoints;
    SetAnswer m_setAnswer = nullptr;
    SetDelay m_setDelay = nullptr;
    Reset m_reset = nullptr;
    Count m_count = nullptr;
    GetCall m_call = nullptr;
};
