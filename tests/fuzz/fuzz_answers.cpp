// The interpretation of the device's answers, for each page whose answer is taken apart. Saved
// documents go to a scratch program folder.

#include "FuzzInput.h"

#include "responses/AnswerInterpreter.h"
#include "responses/Dialogs.h"
#include "responses/ResponseMemo.h"

#include <QTemporaryDir>

using namespace kovrex;

namespace {

class NullMemo : public ResponseMemo
{
public:
    void setText(const QString &) override {}
    void appendLines(const QString &) override {}
};

class NullDialogs : public Dialogs
{
public:
    void message(const QString &) override {}
};

QString programFolder()
{
    static QTemporaryDir dir;
    return dir.path() + QLatin1Char('/');
}

const int kPages[] = {4, 5, 7, 8, 9, 16};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const fuzz::FuzzInput input(data, size);
    NullMemo memo;
    NullDialogs dialogs;
    AnswerInterpreter interpreter(memo, dialogs, programFolder());
    const int page = kPages[input.selector() % 6];
    interpreter.interpret(page, input.rest(), QStringLiteral("venda.xml"));
    return 0;
}
