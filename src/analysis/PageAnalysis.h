#pragma once

#include "analysis/AnalysisReport.h"
#include "analysis/NetworkPageState.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace kovrex {

// The "Analisar" rules of every command page. Each analyse() takes the page's controls as they
// stand (texts exactly as typed, item indexes, check states) plus what the page needs from outside
// (the document text, whether files exist), evaluates every rule of the page in order and returns
// what the page's command memo shows (AnalysisReport). Nothing else is read or changed.
//
// Pages 0 and 14 have no "Analisar"; page 15's button has no action (hasAnalysis() is false and
// the memo is left as it is).
class PageAnalysis
{
public:
    // Whether a file exists at a path (the existence tests of pages 8 and 9).
    using FileExists = std::function<bool(const QString &path)>;

    // A regular file (not a folder) exists at the path; an empty path names none.
    static bool fileExistsOnDisk(const QString &path);

    // Pages 4, 5, 7, 11, 12, 13 and 16: the activation-code edit (EdtCodAtiv_N) alone.
    struct ActivationCodePage
    {
        QString activationCode;
    };

    // Page 2, AtivarSAT.
    struct AtivarSAT
    {
        QString EdtCodAtiv_2;
        QString EdtCNPJContrib; // the value of the masked edit: its digits without the punctuation
        int cboUF = -1;         // item index
    };

    // Page 3, AssociarAssinatura.
    struct AssociarAssinatura
    {
        QString EdtCodAtiv3;
        QString EdtCNPJContrib2; // digits, as for page 2
        QString EdtCNPJSw;       // digits
        QString MemoSign;        // the memo's whole text, line breaks included
    };

    // Page 6, TrocarCodigoDeAtivacao.
    struct TrocarCodigoDeAtivacao
    {
        bool CheckEmergencia = false;
        QString EdtCodAtual;
        QString EdtNovoCodigo;
        QString EdtNovoCodigo2;
    };

    // Page 8, EnviarDadosVenda.
    struct EnviarDadosVenda
    {
        QString EdtCodAtiv_8;
        QString EdtCFe; // the sale file's path as typed
        FileExists fileExists = fileExistsOnDisk;
    };

    // Page 9, CancelarUltimaVenda.
    struct CancelarUltimaVenda
    {
        QString EdtCodAtiv_9;
        QString EdtXml_9;
        bool CheckCFe = false;
        QByteArray documentText; // the shared document text (empty at start-up)
        // The cancellation document generated for the emitted sale that EdtXml_9 names
        // (DocumentPaths::generatedCancellation of the program folder and EdtXml_9); tested
        // instead of EdtXml_9 itself while CheckCFe is checked.
        QString generatedCancellation;
        FileExists fileExists = fileExistsOnDisk;
    };

    // Page 10, ConsultarNumeroSessao.
    struct ConsultarNumeroSessao
    {
        QString EdtSessao;
        QString EdtCodAtiv_10;
    };

    static bool hasAnalysis(int page);

    static AnalysisReport analyse(const ActivationCodePage &page);
    static AnalysisReport analyse(const NetworkPageState &page); // page 1, ConfigurarInterfaceDeRede
    static AnalysisReport analyse(const AtivarSAT &page);
    static AnalysisReport analyse(const AssociarAssinatura &page);
    static AnalysisReport analyse(const TrocarCodigoDeAtivacao &page);
    static AnalysisReport analyse(const EnviarDadosVenda &page);
    static AnalysisReport analyse(const CancelarUltimaVenda &page);
    static AnalysisReport analyse(const ConsultarNumeroSessao &page);

    // The label of EdtCodAtual after a click of CheckEmergencia: "Código de Emergência:" when it
    // is checked, else "Código de Ativação Atual:". Nothing else changes.
    static QString CheckEmergenciaClick(bool checked);
};

} // namespace kovrex
