#pragma once
// How the cash sale's grid shows its lines: the column of each field, the
// grid's shape, the cells of a line and the entry-grid editor's policy.
#include "cashsales/CashSaleLine.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/UpDown.h" // EntryGridEditor hands out its spinner

namespace ui {
class FlexGrid;
}

namespace cashsales {

namespace col {
inline constexpr int kNumber = 0;
inline constexpr int kCode = 1;
inline constexpr int kDescription = 2;
inline constexpr int kUnitPrice = 3;
inline constexpr int kQuantity = 4;
inline constexpr int kStock = 5;
inline constexpr int kAmount = 6;
inline constexpr int kPriceIn = 8;
inline constexpr int kPriceOut = 9;
inline constexpr int kUnitCost = 10;
inline constexpr int kSenior = 11;
inline constexpr int kDiscountMark = 12;
inline constexpr int kClass = 16;
inline constexpr int kDosage = 18;
inline constexpr int kRemarks = 19;
inline constexpr int kAwaiting = 20;
inline constexpr int kRequest = 21;
inline constexpr int kPriced = 23;
inline constexpr int kBeforeDiscount = 24;
inline constexpr int kDiscount = 25;
inline constexpr int kCount = 26;
} // namespace col

// Header and widths; the widths follow the grid's width in twips.
void layoutCashSaleGrid(ui::FlexGrid& grid, int gridWidthTwips);

QString cellText(const CashSaleLine& line, int row, int column);
void showLine(ui::FlexGrid& grid, int row, const CashSaleLine& line);
// One grid row per line.
void showLines(ui::FlexGrid& grid, const CashSaleLines& lines);

// The editor visits the code (with the picker) and the quantity (with the
// spinner, numbers only) of each line.
ui::EntryGridPolicy cashSaleEditorPolicy();

} // namespace cashsales
