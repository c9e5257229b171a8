#pragma once
// One transaction on the engine's connection for the statements of one save,
// so that a failure leaves nothing half-written. Rolled back unless
// committed. When the engine refuses to begin one (on SQLite: one is open
// already), the statements run as they are and nothing is committed here.
namespace zentra::actions {

class Transaction {
public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // False when the commit failed (the changes are then rolled back).
    bool commit();
    // Ends the transaction at once, before the user is told why.
    void rollback();

private:
    bool owned_ = false;
};

} // namespace zentra::actions
