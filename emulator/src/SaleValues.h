#pragma once

#include "Rejection.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace kovrex::sat {

class XmlTree;

// The compute stage of a sale: what the device works out from the application's document (item
// values, the apportioned discount or surcharge on the subtotal, taxes, totals, the payment),
// refusing the sale where the values break a rule. Amounts are in cents.
struct SaleValues
{
    // One PIS or COFINS group: its element name, CST and computed amount.
    struct Contribution
    {
        std::string group;
        std::string cst;
        std::string basis;    // vBC, when the group has it
        std::string rate;     // pPIS / pCOFINS
        std::string quantity; // qBCProd
        std::string unitRate; // vAliqProd
        std::int64_t amount = 0;
        bool present = false;
    };

    struct Item
    {
        const XmlTree *det = nullptr;
        std::int64_t vProd = 0;
        std::int64_t vDesc = 0;
        std::int64_t vOutro = 0;
        std::int64_t base = 0; // vProd - vDesc + vOutro
        std::int64_t vRatDesc = 0;
        std::int64_t vRatAcr = 0;
        std::int64_t vItem = 0;
        bool service = false;
        std::string icmsGroup;
        std::int64_t vICMS = 0;
        std::int64_t issBase = 0;
        std::int64_t vISSQN = 0;
        Contribution pis, pisSt, cofins, cofinsSt;
    };

    // ICMSTot: the goods.
    struct GoodsTotal
    {
        std::int64_t vICMS = 0, vProd = 0, vDesc = 0, vPIS = 0, vCOFINS = 0, vPISST = 0, vCOFINSST = 0, vOutro = 0;
    };
    // ISSQNtot: the services.
    struct ServicesTotal
    {
        std::int64_t vBC = 0, vISS = 0, vPIS = 0, vCOFINS = 0, vPISST = 0, vCOFINSST = 0;
    };

    std::vector<Item> items;
    std::int64_t subtotalDiscount = 0;
    std::int64_t subtotalSurcharge = 0;
    GoodsTotal goods;
    ServicesTotal services;
    bool anyService = false;
    std::int64_t vCFe = 0;
    std::int64_t paid = 0;

    // The values of the sale's infCFe. Throws amount::OutOfRange for an amount beyond the layout's
    // limits.
    static std::variant<SaleValues, Rejection> compute(const XmlTree &inf);
};

} // namespace kovrex::sat
