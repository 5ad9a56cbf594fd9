#pragma once

// What the benchmarks that drive the emulator share: the entry points they call, loading and
// activating it, and the sale they send.

#include <cstdio>
#include <string>

#include <dlfcn.h>

// The device functions, by their parameters.
using Call2 = char *(*)(int, char *, char *);
using Call3 = char *(*)(int, char *, char *, char *);
using Activate = char *(*)(int, int, char *, char *, int);
using Driver = char *(*)(char *, char *);

// The entry points the benchmarks call.
struct EmulatorLibrary
{
    Driver setDriver = nullptr;
    Activate ativar = nullptr;
    Call3 associar = nullptr;
    Call2 enviar = nullptr;
};

// Loads the library at `path` (its memory where KOVREX_SAT_ESTADO says); false, said on standard
// error, when it does not load or lacks a function.
inline bool loadEmulator(const std::string &path, EmulatorLibrary &lib)
{
    void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        std::fprintf(stderr, "não foi possível carregar %s: %s\n", path.c_str(), dlerror());
        return false;
    }
    lib.setDriver = reinterpret_cast<Driver>(dlsym(handle, "SetDriver"));
    lib.ativar = reinterpret_cast<Activate>(dlsym(handle, "AtivarSAT"));
    lib.associar = reinterpret_cast<Call3>(dlsym(handle, "AssociarAssinatura"));
    lib.enviar = reinterpret_cast<Call2>(dlsym(handle, "EnviarDadosVenda"));
    if (lib.setDriver && lib.ativar && lib.associar && lib.enviar)
        return true;
    std::fprintf(stderr, "a biblioteca não exporta as funções esperadas\n");
    return false;
}

// Latency 0, activated with code 12345678 for the emulator's taxpayer and linked to the public
// test software house; whether the device answered 04000 and 13000 (said on standard error when
// not).
inline bool activateAndLink(const EmulatorLibrary &lib)
{
    std::string latency = "Latencia", zero = "0", code = "12345678", cnpj = "24680135000103";
    std::string pair = "1671611400017224680135000103", sign = "SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT";
    lib.setDriver(latency.data(), zero.data());
    const std::string activated = lib.ativar(1, 1, code.data(), cnpj.data(), 35);
    const std::string linked = lib.associar(2, code.data(), pair.data(), sign.data());
    if (activated.find("|04000|") == 6 && linked.find("|13000|") == 6)
        return true;
    std::fprintf(stderr, "ativação recusada: %.200s %.200s\n", activated.c_str(), linked.c_str());
    return false;
}

// A sale of `items` items of the emulator's taxpayer, by the public test software house, with a
// buyer's CPF and a discount on the subtotal.
inline std::string benchSale(int items)
{
    std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe><infCFe versaoDadosEnt=\"0.07\"><ide>"
                      "<CNPJ>16716114000172</CNPJ><signAC>SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT</signAC>"
                      "<numeroCaixa>001</numeroCaixa></ide><emit><CNPJ>24680135000103</CNPJ><IE>246801357110</IE>"
                      "<indRatISSQN>N</indRatISSQN></emit><dest><CPF>11144477735</CPF></dest>";
    for (int i = 1; i <= items; ++i) {
        doc += "<det nItem=\"" + std::to_string(i) + "\"><prod><cProd>" + std::to_string(7890000 + i) +
               "</cProd><xProd>PRODUTO DE TESTE NUMERO " + std::to_string(i) +
               "</xProd><NCM>19059010</NCM><CFOP>5102</CFOP><uCom>UN</uCom><qCom>2.0000</qCom>"
               "<vUnCom>3.25</vUnCom><indRegra>A</indRegra></prod><imposto><vItem12741>1.10</vItem12741><ICMS>"
               "<ICMS00><Orig>0</Orig><CST>00</CST><pICMS>18.00</pICMS></ICMS00></ICMS><PIS><PISAliq><CST>01</CST>"
               "<vBC>6.50</vBC><pPIS>0.0165</pPIS></PISAliq></PIS><COFINS><COFINSAliq><CST>01</CST><vBC>6.50</vBC>"
               "<pCOFINS>0.0760</pCOFINS></COFINSAliq></COFINS></imposto></det>";
    }
    doc += "<total><DescAcrEntr><vDescSubtot>0.10</vDescSubtot></DescAcrEntr></total><pgto><MP><cMP>01</cMP><vMP>" +
           std::to_string(items * 7) + ".00</vMP></MP></pgto></infCFe></CFe>";
    return doc;
}
