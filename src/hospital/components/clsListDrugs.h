#pragma once
// The drug pickers (gListDrugs): clsListDrugs picks items, clsListGeneric
// picks generics when called without arguments. Both pick items for every
// other call form, so callers need not know which one the site uses.
#include "hospital/components/Component.h"
#include "hospital/components/DrugItem.h"

#include <functional>

#include <optional>

namespace hospital {

// What one unit of an item is charged on the form that opens the picker:
// the form's own pricing of the item, as a line of the form takes it.
using ItemPrice = std::function<double(const DrugItem& item)>;

class DrugPicker : public Component {
public:
    // The list shows beside each item the price the form that opens it
    // charges (ListingPrice); opened by no form that charges (an inquiry),
    // the in-patient selling price.
    const ItemPrice& listedPrice() const { return listedPrice_; }
    void setListedPrice(ItemPrice price) { listedPrice_ = std::move(price); }
    // The price listed beside the item.
    double listedPriceOf(const DrugItem& item) const;

    // Set before a pick by name and before the drugs inquiry. Every item
    // (drugs and supplies) is listed either way; the flag is kept for the
    // callers that set it.
    void setDrugsOrCsr(bool value) { drugsOrCsr_ = value; }
    bool DrugsOrCsr() const { return drugsOrCsr_; }

    // The call forms of the callers, arguments in their order:
    //   ShowList()                           the picker's own list (see the classes)
    //   ShowList(text)                       items whose code, name or generic begins with text
    //   ShowList(text, {}, location)         the same, only items stocked at location
    //   ShowList({}, {}, location, generic)  the products of a generic (at location when given)
    // The second argument is never used. The location is never changed.
    // Returns the chosen item code (or generic id, see ShowList()); "" when
    // the user cancels.
    QString ShowList(std::optional<QString> text = std::nullopt, std::optional<QString> unused = std::nullopt,
                     std::optional<QString> location = std::nullopt,
                     std::optional<QString> genericId = std::nullopt);

    // The substitute search after an over-stock choice: an item code with
    // either picker.
    QString pickSubstitute(std::optional<QString> location = std::nullopt);

    // Items for the picker: Code, Brand Name, Description, Generic Name,
    // On Hand (at location; NULL without one), and what the item's prices
    // are worked from (itemOf); the listed price is worked out per row as
    // the row is shown.
    db::Recordset findItems(const QString& text, const std::optional<QString>& location,
                            const QString& genericId = {});
    // The item of a row found, with the figures its prices are worked from.
    static DrugItem itemOf(const db::Recordset& rows, int row);
    // Generics: Generic ID, Generic Name.
    db::Recordset findGenerics(const QString& text);

protected:
    // ShowList() without any argument.
    virtual QString showOwnList() = 0;

    QString pickItem(const QString& seed, const std::optional<QString>& location, const QString& genericId);
    QString pickGeneric(const QString& seed);

private:
    bool drugsOrCsr_ = false;
    ItemPrice listedPrice_;
};

// While it lives, the picker lists the price a form charges; the price
// listed before comes back after.
class ListingPrice {
public:
    ListingPrice(DrugPicker* picker, ItemPrice price)
        : picker_(picker)
        , before_(picker ? picker->listedPrice() : ItemPrice())
    {
        if (picker_)
            picker_->setListedPrice(std::move(price));
    }
    ~ListingPrice()
    {
        if (picker_)
            picker_->setListedPrice(before_);
    }
    ListingPrice(const ListingPrice&) = delete;
    ListingPrice& operator=(const ListingPrice&) = delete;

private:
    DrugPicker* picker_;
    ItemPrice before_;
};

// ShowList() gives an item code.
class clsListDrugs : public DrugPicker {
protected:
    QString showOwnList() override;
};

// ShowList() gives a generic id (callers turn it into an item of theirs).
class clsListGeneric : public DrugPicker {
protected:
    QString showOwnList() override;
};

} // namespace hospital
