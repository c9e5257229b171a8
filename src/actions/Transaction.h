#pragma once
// One transaction on the engine's connection for the statements of one save,
// so that a failure leaves nothing half-written. Rolled back unless
// committed. Inside a transaction that is open already (a script began it) it
// is a savepoint of that transaction: its changes last when that one commits.
#include <QString>

namespace zentra::actions {

class Transaction {
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // False when the commit failed (the changes are then rolled back); error()
    // then holds the engine's text.
    bool commit();
    // Ends the transaction at once, before the user is told why.
    void rollback();
    const QString& error() const { return error_; }

private:
    enum class Kind { None, Own, Savepoint };
    Kind kind_ = Kind::None;
    QString error_;
};

} // namespace zentra::actions
