#pragma once
// Typed parameters of a stored-procedure command.
#include <QString>
#include <QVariant>

namespace db {

enum class DataType { VarChar, Double, Money, Integer, SmallInt, Bit, DateTime };
// ReturnValue: the procedure's return status (RETURN n), as the command's
// first parameter; a procedure that returns none gives 0.
enum class Direction { Input, Output, InputOutput, ReturnValue };

struct Parameter {
    QString name; // "@strIdNum"
    DataType type = DataType::VarChar;
    Direction direction = Direction::Input;
    int size = 0; // characters for VarChar
    QVariant value;
};

} // namespace db
