#pragma once
// The station a charge slip prints: the special stations by their full name
// (code "NIC" prints "Neunatal ICU"), any other station as the caller shows
// it.
#include <QString>

namespace core {

QString SlipStationName(const QString& stationCode, const QString& otherwise);

} // namespace core
