// The error object: number, description and source, raised again with a new
// source by the routines that trap and pass on.
#include "platform/vb/AppError.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(AppError, RaisedAgainKeepsNumberAndDescription)
{
    try {
        try {
            throw vb::AppError(3021, QStringLiteral("Either BOF or EOF is True"), QStringLiteral("ADODB"));
        } catch (...) {
            vb::rethrowWithSource(QStringLiteral("mdlMain.AppendStockCard"));
        }
        FAIL() << "not raised again";
    } catch (const vb::AppError& e) {
        EXPECT_EQ(e.number(), 3021);
        EXPECT_EQ(e.description(), QStringLiteral("Either BOF or EOF is True"));
        EXPECT_EQ(e.source(), QStringLiteral("mdlMain.AppendStockCard"));
        EXPECT_STREQ(e.what(), "Either BOF or EOF is True");
    }
}

TEST(AppError, ForeignExceptionsBecomeAppErrors)
{
    try {
        try {
            throw std::runtime_error("disk full");
        } catch (...) {
            vb::rethrowWithSource(QStringLiteral("clsShift.GetShiftTime"));
        }
    } catch (const vb::AppError& e) {
        EXPECT_EQ(e.number(), -1);
        EXPECT_EQ(e.description(), QStringLiteral("disk full"));
        EXPECT_EQ(e.source(), QStringLiteral("clsShift.GetShiftTime"));
    }
}

TEST(AppError, RuntimeErrorsCarryTheirDescriptions)
{
    const struct {
        long number;
        const char* description;
    } cases[] = {
        {vb::err::TypeMismatch, "Type mismatch"},
        {vb::err::Overflow, "Overflow"},
        {vb::err::InvalidProcedureCall, "Invalid procedure call or argument"},
        {vb::err::InvalidUseOfNull, "Invalid use of Null"},
    };
    for (const auto& c : cases) {
        const vb::AppError e = vb::runtimeError(c.number);
        EXPECT_EQ(e.number(), c.number);
        EXPECT_EQ(e.description(), QString::fromLatin1(c.description));
        EXPECT_TRUE(e.source().isEmpty());
    }
    EXPECT_EQ(vb::AppError(5, QStringLiteral("x")).withSource(QStringLiteral("frmCommEntry.cmdSave_Click")).source(),
              QStringLiteral("frmCommEntry.cmdSave_Click"));
}

} // namespace
