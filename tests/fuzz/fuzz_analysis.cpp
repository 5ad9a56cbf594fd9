// The "Analisar" rules of the command pages, with every text of a page taken from the input.

#include "FuzzInput.h"

#include "analysis/PageAnalysis.h"

using namespace kovrex;
using fuzz::text;

// One selector byte does two jobs: its remainder by 9 picks the page, and its high bits supply
// that page's indexes and flags. Selector 37 gives page 1, with list indexes 1, -1 and 1.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const fuzz::FuzzInput input(data, size);
    // The network page uses the most texts, f[0] to f[12]. Asking for 13 fields keeps every index
    // below valid, as short inputs are filled up with empty ones.
    const QList<QByteArray> f = input.fields(13);
    // These answer for the file check without touching the disk: a sale's file is never found, a
    // cancellation's always is.
    const auto noFile = [](const QString &) { return false; };
    const auto anyFile = [](const QString &) { return true; };
    switch (input.selector() % 9) {
    case 0: PageAnalysis::analyse(PageAnalysis::ActivationCodePage{text(f[0])}); break;
    case 1: {
        NetworkPageState page;
        // Subtracting 1 brings in -1 as an index: this one runs from -1 to 14, the other two from
        // -1 to 2.
        page.CbotipoLan = {text(f[0]), static_cast<int>(input.selector() >> 4) - 1};
        page.CbotipoInter = {text(f[1]), static_cast<int>(input.selector() >> 6) - 1};
        page.EdtlanIP = text(f[2]);
        page.EdtlanMask = text(f[3]);
        page.EdtlanGW = text(f[4]);
        page.EdtlanDNS1 = text(f[5]);
        page.EdtlanDNS2 = text(f[6]);
        page.cboProxy = {text(f[7]), static_cast<int>((input.selector() >> 4) & 3) - 1};
        page.Edtproxy_ip = text(f[8]);
        page.Edtproxy_porta = text(f[9]);
        page.Edtproxy_user = text(f[10]);
        page.Edtproxy_senha = text(f[11]);
        page.LblEdtCodRede = text(f[12]);
        PageAnalysis::analyse(page);
        break;
    }
    case 2:
        // Selectors that reach this case run from 2 to 254, so the last argument covers -28 to
        // 224.
        PageAnalysis::analyse(PageAnalysis::AtivarSAT{text(f[0]), text(f[1]), static_cast<int>(input.selector()) - 30});
        break;
    case 3:
        PageAnalysis::analyse(PageAnalysis::AssociarAssinatura{text(f[0]), text(f[1]), text(f[2]), text(f[3])});
        break;
    case 4:
        PageAnalysis::analyse(
            PageAnalysis::TrocarCodigoDeAtivacao{(input.selector() & 16) != 0, text(f[0]), text(f[1]), text(f[2])});
        break;
    case 5: PageAnalysis::analyse(PageAnalysis::EnviarDadosVenda{text(f[0]), text(f[1]), noFile}); break;
    case 6:
        PageAnalysis::analyse(PageAnalysis::CancelarUltimaVenda{text(f[0]), text(f[1]), (input.selector() & 16) != 0,
                                                                f[2], text(f[3]), anyFile});
        break;
    case 7: PageAnalysis::analyse(PageAnalysis::ConsultarNumeroSessao{text(f[0]), text(f[1])}); break;
    default: PageAnalysis::CheckEmergenciaClick((input.selector() & 16) != 0); break;
    }
    return 0;
}
