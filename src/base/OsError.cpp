#include "base/OsError.h"

#include <cerrno>
#include <cstring>

namespace kovrex {

OsError OsError::fromErrno(int errnoValue)
{
    switch (errnoValue) {
    case ENOENT: return OsError(errnoValue, QStringLiteral("O sistema não pode encontrar o arquivo especificado."));
    case EACCES:
    case EPERM: return OsError(errnoValue, QStringLiteral("Acesso negado."));
    case EISDIR: return OsError(errnoValue, QStringLiteral("O caminho indicado é uma pasta, não um arquivo."));
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG: return OsError(errnoValue, QStringLiteral("Não há espaço suficiente no disco."));
    case EROFS: return OsError(errnoValue, QStringLiteral("A mídia está protegida contra gravação."));
    default: return OsError(errnoValue, QString::fromLocal8Bit(std::strerror(errnoValue)));
    }
}

OsError OsError::resourceTypeNotFound()
{
    return OsError(kResourceTypeNotFound,
                   QStringLiteral("Não foi possível encontrar o tipo de recurso especificado no arquivo de imagem."));
}

OsError OsError::invalidData()
{
    return OsError(kInvalidData, QStringLiteral("Os dados são inválidos."));
}

} // namespace kovrex
