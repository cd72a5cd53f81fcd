#pragma once
// Typed parameters of a stored-procedure command.
#include <QString>
#include <QVariant>

namespace db {

enum class DataType { VarChar, Double, Money, Integer, SmallInt, Bit, DateTime };
enum class Direction { Input, Output, InputOutput };

struct Parameter {
    QString name; // "@strIdNum"
    DataType type = DataType::VarChar;
    Direction direction = Direction::Input;
    int size = 0; // characters for VarChar
    QVariant value;
};

} // namespace db
