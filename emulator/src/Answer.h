#pragma once

#include "DeviceFunction.h"

#include <string>
#include <string_view>
#include <vector>

namespace kovrex::sat {

// The text of an answer: fields joined by "|", headed by the session and the result code.
class Answer
{
public:
    // The standard message of a result ("xx000" ... "xx099") of a function.
    static std::string standardMessage(DeviceFunction function, int result);
    static std::string sessionText(int numeroSessao);
    static std::string resultCode(DeviceFunction function, int result);

    // numeroSessao|EEEEE|[CCCC|]mensagem|cod|mensagemSEFAZ[|extra...]; CCCC only for the functions
    // whose answers carry it. An empty message means the standard one.
    static std::string make(DeviceFunction function, int numeroSessao, int result, std::string_view message = {},
                            const std::vector<std::string> &extra = {}, std::string_view rejectionCode = "0000");
    static std::string busy(DeviceFunction function, int numeroSessao);
    static std::string unknownError(DeviceFunction function, int numeroSessao);
};

} // namespace kovrex::sat
