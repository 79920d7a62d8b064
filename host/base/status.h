// Error statuses of the drawing database and result codes of editor input, with the numbers
// the drafting modules compare against.
#pragma once

namespace host {

enum class ErrorStatus : int {
  eOk = 0,
  eNotImplemented = 1,
  eNotApplicable = 2,
  eInvalidInput = 3,
  eAmbiguousInput = 4,
  eOutOfMemory = 6,
  eBufferTooSmall = 7,
  eInvalidOpenState = 8,
  eEntityInLockedLayer = 9,
  eWasErased = 10,
  eWasNotErased = 11,
  eWasOpenForRead = 12,
  eWasOpenForWrite = 13,
  eWasOpenForNotify = 14,
  eNotOpenForWrite = 15,
  eNullObjectId = 16,
  eInvalidObjectId = 17,
  eNotInDatabase = 18,
  eAlreadyInDb = 19,
  eInvalidDxfCode = 20,
  eInvalidResBuf = 21,
  eKeyNotFound = 22,
  eDuplicateKey = 23,
  eDuplicateRecordName = 24,
  eInvalidSymbolTableName = 25,
  eIllegalReplacement = 26,
  eFileNotFound = 27,
  eFileAccessErr = 28,
  eBadDxfFile = 29,
  eInvalidLayer = 30,
  eInvalidColor = 31,
  eDegenerateGeometry = 32,
  eNoDatabase = 33,
  eCannotBeErasedByCaller = 34,
  eNotInBlock = 35,
  eHandleInUse = 36,
  eInvalidHandle = 37,
  eSelfReference = 38,
  eNotThatKindOfClass = 46,
  // Filer statuses of an object's own DXF reading: its groups out of sequence, and data of a
  // newer version of its class, to be kept as a proxy.
  eBadDxfSequence = 47,
  eMakeMeProxy = 48,
};

// The status's name ("eOk", "eKeyNotFound", ...), as the host prints it in error lines.
const char* statusText(ErrorStatus status);

inline bool ok(ErrorStatus s) {
  return s == ErrorStatus::eOk;
}

// Result codes of editor input and host calls.
enum ResultCode : int {
  RTNORM = 5100,
  RTNONE = 5000,
  RTERROR = -5001,
  RTCAN = -5002,
  RTREJ = -5003,
  RTFAIL = -5004,
  RTKWORD = -5005,
};

}  // namespace host
