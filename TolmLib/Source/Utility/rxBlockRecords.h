// Block table records and spaces: named blocks emptied for redefinition, anonymous blocks,
// model, paper and current space, and appending new entities to a space.
#pragma once

#include <memory>
#include <string_view>

#include "host/db/block_table_record.h"
#include "host/db/tables.h"
#include "rxDatabase.h"

// The block table; null and the error box on failure.
host::db::BlockTable* rxOpenBlockTableOf(host::db::OpenMode mode, host::db::Database* db = nullptr);
// The block `name` open for write: an existing one emptied of its entities, a missing one
// created. eInvalidInput when the block table cannot be opened, else the status.
host::ErrorStatus rxOpenOrMakeBlockRecord(std::string_view name,
                                          host::db::BlockTableRecord*& record,
                                          host::db::ObjectId& id, host::db::Database* db = nullptr);
host::ErrorStatus rxOpenOrMakeBlock(std::string_view name, host::db::BlockTableRecord*& record,
                                    host::db::Database* db = nullptr);
host::ErrorStatus rxGetOrMakeBlockId(std::string_view name, host::db::ObjectId& id,
                                     host::db::Database* db = nullptr);
// A new anonymous block ("*U<n>") open for write; the error line and null on failure.
host::ErrorStatus rxMakeBlockRecord(host::db::BlockTableRecord*& record, host::db::ObjectId& id,
                                    host::db::Database* db = nullptr);
host::ErrorStatus rxMakeBlockRecordOpen(host::db::BlockTableRecord*& record,
                                        host::db::Database* db = nullptr);
host::ErrorStatus rxMakeBlockRecordId(host::db::ObjectId& id, host::db::Database* db = nullptr);
// The block `name` open in the mode; eKeyNotFound quietly, other failures with the error line.
host::ErrorStatus rxOpenBlockRecord(std::string_view name, host::db::BlockTableRecord*& record,
                                    host::db::OpenMode mode, host::db::Database* db = nullptr);
host::db::BlockTableRecord* rxOpenModelSpace(host::db::OpenMode mode,
                                             host::db::Database* db = nullptr);
host::db::BlockTableRecord* rxOpenPaperSpace(host::db::OpenMode mode,
                                             host::db::Database* db = nullptr);
// True when paper space is current (TILEMODE 0 and CVPORT 1); with `message` the box
// "This command is not allowed in Paper Space." then.
bool rxCheckNotPaperSpace(host::db::Database* db = nullptr, bool message = false);
// Paper space of the working database when it is current, else model space.
host::db::BlockTableRecord* rxOpenCurrentSpace(host::db::OpenMode mode);

// Appending a new entity (the space takes it; one that is refused is dropped). eInvalidInput
// when the space cannot be opened, else the append status; a failed append prints its line.
host::ErrorStatus rxAppendToModelSpaceId(host::db::ObjectId& id,
                                         std::unique_ptr<host::db::Entity> entity,
                                         host::db::Database* db = nullptr);
host::ErrorStatus rxAppendToModelSpace(std::unique_ptr<host::db::Entity> entity,
                                       host::db::Database* db = nullptr);
host::ErrorStatus rxAppendToPaperSpaceId(host::db::ObjectId& id,
                                         std::unique_ptr<host::db::Entity> entity,
                                         host::db::Database* db = nullptr);
host::ErrorStatus rxAppendToPaperSpace(std::unique_ptr<host::db::Entity> entity,
                                       host::db::Database* db = nullptr);
host::ErrorStatus rxAppendToCurrentSpace(std::unique_ptr<host::db::Entity> entity,
                                         host::db::ObjectId* id = nullptr);
// The add forms: on this host an appended entity is closed and a refused one deleted by the
// append itself, so they are the append forms under the names the commands use.
host::ErrorStatus rxAddToModelSpaceId(host::db::ObjectId& id,
                                      std::unique_ptr<host::db::Entity> entity,
                                      host::db::Database* db = nullptr);
host::ErrorStatus rxAddToModelSpace(std::unique_ptr<host::db::Entity> entity,
                                    host::db::Database* db = nullptr);
host::ErrorStatus rxAddToPaperSpaceId(host::db::ObjectId& id,
                                      std::unique_ptr<host::db::Entity> entity,
                                      host::db::Database* db = nullptr);
host::ErrorStatus rxAddToPaperSpace(std::unique_ptr<host::db::Entity> entity,
                                    host::db::Database* db = nullptr);
host::ErrorStatus rxAddToCurrentSpace(std::unique_ptr<host::db::Entity> entity,
                                      host::db::ObjectId* id = nullptr);
