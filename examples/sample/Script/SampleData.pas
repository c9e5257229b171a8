// The sample's starting rows: cities, customers, products, orders and their
// lines. FillSampleData writes them once, into a database whose tables are
// all empty, and refreshes every list that shows them.

function Quoted(const S: string): string;
begin
  Result := '''' + StringReplace(S, '''', '''''', [rfReplaceAll]) + '''';
end;

function IdOf(const Table, Field, Value: string): string;
begin
  Result := '(SELECT id FROM ' + Table + ' WHERE ' + Field + ' = ' + Quoted(Value) + ')';
end;

procedure AddCity(const Name: string);
begin
  SQLExecute('INSERT INTO cities (name) VALUES (' + Quoted(Name) + ')');
end;

procedure AddCustomer(const Name, Phone, Email, City, Birthday: string; Vip: Boolean);
var
  Day, Flag: string;
begin
  if Birthday = '' then
    Day := 'NULL'
  else
    Day := Quoted(Birthday + ' 00:00:00.000');
  if Vip then
    Flag := '1'
  else
    Flag := '0';
  SQLExecute('INSERT INTO customers (name, phone, email, id_cities, birthday, vip) VALUES ('
    + Quoted(Name) + ', ' + Quoted(Phone) + ', ' + Quoted(Email) + ', ' + IdOf('cities', 'name', City) + ', '
    + Day + ', ' + Flag + ')');
end;

procedure AddProduct(const Title, Price: string);
begin
  SQLExecute('INSERT INTO products (title, price) VALUES (' + Quoted(Title) + ', ' + Price + ')');
end;

// One order of a customer; its lines follow with AddLine.
procedure AddOrder(No: Integer; const Ordered, Customer, Note: string);
begin
  SQLExecute('INSERT INTO orders (record_count, ordered, id_customers, note) VALUES (' + IntToStr(No) + ', '
    + Quoted(Ordered + ':00.000') + ', ' + IdOf('customers', 'name', Customer) + ', ' + Quoted(Note) + ')');
end;

// A line of the order numbered No, at the product's current price.
procedure AddLine(No: Integer; const Product: string; Quantity: Integer);
begin
  SQLExecute('INSERT INTO order_lines (id_orders, id_products, quantity, price) SELECT o.id, p.id, '
    + IntToStr(Quantity) + ', p.price FROM orders o, products p WHERE o.record_count = ' + IntToStr(No)
    + ' AND p.title = ' + Quoted(Product));
end;

function TableIsEmpty(const Table: string): Boolean;
begin
  Result := SQLExecute('SELECT COUNT(*) FROM ' + Table) = 0;
end;

procedure FillSampleData;
begin
  if not (TableIsEmpty('cities') and TableIsEmpty('customers') and TableIsEmpty('products')
    and TableIsEmpty('orders')) then
    Exit;

  AddCity('Oslo');
  AddCity('Bergen');
  AddCity('Lisbon');
  AddCity('Porto');
  AddCity('Lyon');
  AddCity('Graz');
  AddCity('Tromsø');

  AddCustomer('Ann O''Brien', '+47 221 34 567', 'ann.obrien@example.com', 'Oslo', '1984-03-14', True);
  AddCustomer('Bjørn Dahl', '+47 552 10 998', 'bjorn.dahl@example.com', 'Bergen', '1979-11-02', False);
  AddCustomer('Carla Mendes', '+351 21 384 2210', 'carla@mendes.example.pt', 'Lisbon', '1991-06-23', True);
  AddCustomer('Diogo Ferreira', '+351 22 507 1144', 'diogo.f@example.pt', 'Porto', '1988-01-30', False);
  AddCustomer('Élodie Martin', '+33 4 72 10 45 80', 'elodie.martin@example.fr', 'Lyon', '1995-09-12', False);
  AddCustomer('Franz Huber', '+43 316 872 003', 'f.huber@example.at', 'Graz', '1969-04-05', True);
  AddCustomer('Greta Nilsen', '+47 776 45 120', 'greta.nilsen@example.com', 'Tromsø', '2001-12-19', False);
  AddCustomer('Hugo Lefèvre', '+33 4 78 62 19 07', 'hugo@lefevre.example.fr', 'Lyon', '', False);
  AddCustomer('Inês Costa', '+351 21 846 3390', 'ines.costa@example.pt', 'Lisbon', '1983-07-08', False);
  AddCustomer('Jonas Berg', '+47 229 91 020', 'jonas.berg@example.com', 'Oslo', '1975-02-27', False);
  AddCustomer('Katharina Wolf', '+43 316 441 290', 'k.wolf@example.at', 'Graz', '1990-10-15', False);
  AddCustomer('Lars Eriksen', '+47 553 77 410', '', 'Bergen', '1966-05-21', True);

  AddProduct('Green tea, 100 g', '4.5');
  AddProduct('Espresso beans, 1 kg', '18.9');
  AddProduct('Ceramic mug', '9');
  AddProduct('French press, 1 l', '32');
  AddProduct('Milk frother', '24.5');
  AddProduct('Dark chocolate, 85%', '3.2');
  AddProduct('Gift box', '15');
  AddProduct('Tea strainer', '6.75');
  AddProduct('Electric kettle, 1.7 l', '45');
  AddProduct('Oat biscuits', '2.8');
  AddProduct('Barista course voucher', '1250');

  AddOrder(1, '2026-01-05 09:12', 'Ann O''Brien', 'Deliver to the office');
  AddLine(1, 'Espresso beans, 1 kg', 2);
  AddLine(1, 'Ceramic mug', 6);
  AddOrder(2, '2026-01-09 14:40', 'Carla Mendes', '');
  AddLine(2, 'Green tea, 100 g', 4);
  AddLine(2, 'Tea strainer', 1);
  AddLine(2, 'Oat biscuits', 3);
  AddOrder(3, '2026-01-17 11:05', 'Franz Huber', 'Gift wrapping, please');
  AddLine(3, 'Gift box', 3);
  AddLine(3, 'Dark chocolate, 85%', 10);
  AddOrder(4, '2026-02-02 16:30', 'Bjørn Dahl', '');
  AddLine(4, 'French press, 1 l', 1);
  AddLine(4, 'Espresso beans, 1 kg', 1);
  AddOrder(5, '2026-02-11 10:00', 'Ann O''Brien', '');
  AddLine(5, 'Milk frother', 1);
  AddLine(5, 'Dark chocolate, 85%', 4);
  AddOrder(6, '2026-02-20 13:22', 'Élodie Martin', 'Call before delivery');
  AddLine(6, 'Electric kettle, 1.7 l', 1);
  AddLine(6, 'Green tea, 100 g', 2);
  AddOrder(7, '2026-03-03 08:47', 'Diogo Ferreira', '');
  AddLine(7, 'Barista course voucher', 1);
  AddOrder(8, '2026-03-14 17:55', 'Lars Eriksen', 'Birthday present');
  AddLine(8, 'Gift box', 1);
  AddLine(8, 'Ceramic mug', 2);
  AddLine(8, 'Oat biscuits', 5);
  AddOrder(9, '2026-03-28 12:10', 'Inês Costa', '');
  AddLine(9, 'Green tea, 100 g', 6);
  AddOrder(10, '2026-04-06 15:03', 'Franz Huber', '');
  AddLine(10, 'Espresso beans, 1 kg', 4);
  AddLine(10, 'Milk frother', 1);
  AddOrder(11, '2026-04-19 09:38', 'Carla Mendes', 'Second floor, door on the left');
  AddLine(11, 'French press, 1 l', 2);
  AddLine(11, 'Tea strainer', 2);
  AddOrder(12, '2026-05-02 11:51', 'Jonas Berg', '');
  AddLine(12, 'Dark chocolate, 85%', 12);
  AddLine(12, 'Oat biscuits', 12);
  AddOrder(13, '2026-05-16 14:14', 'Greta Nilsen', '');
  AddLine(13, 'Electric kettle, 1.7 l', 1);
  AddLine(13, 'Ceramic mug', 2);
  AddOrder(14, '2026-06-01 10:26', 'Ann O''Brien', 'Same as last time');
  AddLine(14, 'Espresso beans, 1 kg', 2);
  AddOrder(15, '2026-06-12 16:48', 'Katharina Wolf', '');
  AddLine(15, 'Gift box', 2);
  AddLine(15, 'Green tea, 100 g', 3);
  AddOrder(16, '2026-06-25 13:37', 'Hugo Lefèvre', '');
  AddLine(16, 'Milk frother', 1);
  AddLine(16, 'French press, 1 l', 1);
  AddLine(16, 'Espresso beans, 1 kg', 1);

  // The lists were loaded empty when the form showed; cleared, they fit
  // their columns to the new rows.
  gridCustomers.dbClear;
  gridOrders.dbClear;
  UpdateDatabase('cities');
  UpdateDatabase('products');
  UpdateDatabase('customers');
  UpdateDatabase('orders');
end;

end.
