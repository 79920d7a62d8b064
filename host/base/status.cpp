#include "host/base/status.h"

namespace host {

const char* statusText(ErrorStatus status) {
  switch (status) {
#define QV_STATUS(name)   \
  case ErrorStatus::name: \
    return #name;
    QV_STATUS(eOk)
    QV_STATUS(eNotImplemented)
    QV_STATUS(eNotApplicable)
    QV_STATUS(eInvalidInput)
    QV_STATUS(eAmbiguousInput)
    QV_STATUS(eOutOfMemory)
    QV_STATUS(eBufferTooSmall)
    QV_STATUS(eInvalidOpenState)
    QV_STATUS(eEntityInLockedLayer)
    QV_STATUS(eWasErased)
    QV_STATUS(eWasNotErased)
    QV_STATUS(eWasOpenForRead)
    QV_STATUS(eWasOpenForWrite)
    QV_STATUS(eWasOpenForNotify)
    QV_STATUS(eNotOpenForWrite)
    QV_STATUS(eNullObjectId)
    QV_STATUS(eInvalidObjectId)
    QV_STATUS(eNotInDatabase)
    QV_STATUS(eAlreadyInDb)
    QV_STATUS(eInvalidDxfCode)
    QV_STATUS(eInvalidResBuf)
    QV_STATUS(eKeyNotFound)
    QV_STATUS(eDuplicateKey)
    QV_STATUS(eDuplicateRecordName)
    QV_STATUS(eInvalidSymbolTableName)
    QV_STATUS(eIllegalReplacement)
    QV_STATUS(eFileNotFound)
    QV_STATUS(eFileAccessErr)
    QV_STATUS(eBadDxfFile)
    QV_STATUS(eInvalidLayer)
    QV_STATUS(eInvalidColor)
    QV_STATUS(eDegenerateGeometry)
    QV_STATUS(eNoDatabase)
    QV_STATUS(eCannotBeErasedByCaller)
    QV_STATUS(eNotInBlock)
    QV_STATUS(eHandleInUse)
    QV_STATUS(eInvalidHandle)
    QV_STATUS(eSelfReference)
    QV_STATUS(eNotThatKindOfClass)
    QV_STATUS(eBadDxfSequence)
    QV_STATUS(eMakeMeProxy)
#undef QV_STATUS
  }
  return "eUnknownStatus";
}

}  // namespace host
