// The sample's starting rows: cities, customers, products, orders and their
// lines. FillSampleData writes them once, into a database whose tables are
// all empty, and refreshes every list that shows them.

// Four small portraits (PNG files written as hexadecimal text) for the
// customers' photos.
const
  PhotoBlue =
    '89504E470D0A1A0A0000000D494844520000005A0000006E0802000000282193EE000001454944415478DAEDDA'
    + 'BB9102300C0540D5474594454114700D904344C8F98F2D76460D78C781ADF7E2FEF730EF09043870E0C0810307'
    + '0E1C3870E0C08103070E1C3870E03038F6E4B85C6FBFCBF13A7CC9E4E72884F8164AEC0CB11E25F68758891207'
    + '592C1089B32C668BC471165345E2448B792238E6732CB09824826332C7328B19223866722CB6182E8203070E1C'
    + '38B6E2F88AC55811B703070E1C38706CCDE1478BC3360C874D3A0E299C8C5682AFDFA1FDA31BA639A857AA758C'
    + '03070E1C3870E0F0EEF048DFE3537B3C87F58F5DA9604146BB6F136A204AE4B0182512692C868844268B7E9148'
    + '66D12912F92C7A4422A545B34864B5681389C4160D22383A388EB3A81589F4165522389A388EB62817C151CF91'
    + 'C0A250044725471A8B12111C351CC92CFE15C181A38D23A5C567111C3870F47224B6F8208203070E1C38708CE5'
    + '780236ED7E01CBF5C4A10000000049454E44AE426082';
  PhotoRed =
    '89504E470D0A1A0A0000000D494844520000005A0000006E0802000000282193EE000001444944415478DAEDDA'
    + 'BB9102300C0540D54729544741C4D7013944849CFFD86267D480771CD87A2F1E7F77F39E408003070E1C3870E0'
    + 'C08103070E1C3870E0C08103070E83634F8EDBF5F2BB1CAFC3974C7E8E42886FA1C4CE10EB51627F8895287190'
    + 'C5029138CB62B6481C673155244EB4982782633EC7028B49223826732CB39821826326C7628BE1223870E0C081'
    + '632B8EAF588C15713B70E0C08103C7D61C7EB4386CC370D8A4E390C2C96825F8FA1DDA3FBA619A837AA55AC738'
    + '70E0C08103070EEF0E8FF43D3EB5C77358FFD8950A1664B4FB36A106A2440E8B512291C662884864B2E8178964'
    + '169D2291CFA24724525A348B44568B3691486CD12082A383E3388B5A91486F512582A389E3688B72111CF51C09'
    + '2C0A45705472A4B12811C151C391CCE25F111C38DA38525A7C16C18103472F47628B0F223870E0C08103C7588E'
    + '273F0E8936B974F7760000000049454E44AE426082';
  PhotoGreen =
    '89504E470D0A1A0A0000000D494844520000005A0000006E0802000000282193EE000001444944415478DAEDDA'
    + 'CB8D02300C054097C899BAE80F694BA002387164F3273123B9818C7248FC5EFC3DEEE63D8100070E1C3870E0C0'
    + '8103070E1C3870E0C08103070E1C06C79E1CD7DBE577395E872F99FC1C8510DF42899D21D6A3C4FE102B51E220'
    + '8B05227196C56C9138CE62AA489C68314F04C77C8E05169344704CE65866314304C74C8EC516C34570E0C08103'
    + 'C7561C5FB1182BE276E0C08103078EAD39FC6871D886E1B049C7218593D14AF0F53BB47F74C33407F54AB58E71'
    + 'E0C08103070E1CDE1D1EE97B7C6A8FE7B0FEB12B152CC868F76D420D44891C16A344228DC51091C864D12F12C9'
    + '2C3A45229F458F48A4B4681689AC166D2291D8A241044707C77116B52291DEA24A044713C7D116E52238EA3912'
    + '58148AE0A8E44863512282A3862399C5BF223870B471A4B4F82C8203078E5E8EC4161F4470E0C08103078EB11C'
    + '4FAB2D1422A3C7E6B80000000049454E44AE426082';
  PhotoViolet =
    '89504E470D0A1A0A0000000D494844520000005A0000006E0802000000282193EE000001444944415478DAEDDA'
    + 'BB9102300C0540D5492FB44365C417510044849CFFD86267D480771CD87A2FFEEE0FF39E408003070E1C3870E0'
    + 'C08103070E1C3870E0C08103070E83634F8EEBE5F6BB1CAFC3974C7E8E42886FA1C4CE10EB51627F8895287190'
    + 'C5029138CB62B6481C673155244EB4982782633EC7028B49223826732CB39821826326C7628BE1223870E0C081'
    + '632B8EAF588C15713B70E0C08103C7D61C7EB4386CC370D8A4E390C2C96825F8FA1DDA3FBA619A837AA55AC738'
    + '70E0C08103070EEF0E8FF43D3EB5C77358FFD8950A1664B4FB36A106A2440E8B512291C662884864B2E8178964'
    + '169D2291CFA24724525A348B44568B3691486CD12082A383E3388B5A91486F512582A389E3688B72111CF51C09'
    + '2C0A45705472A4B12811C151C391CCE25F111C38DA38525A7C16C18103472F47628B0F223870E0C08103C7588E'
    + '277C2858F5DCAC124F0000000049454E44AE426082';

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

// A stored photo, as the customer form's picture control stores one.
procedure AddPhoto(const Customer, Png, FileName: string);
begin
  SQLExecute('UPDATE customers SET photo = X''' + Png + ''', photo_filename = ' + Quoted(FileName)
    + ' WHERE name = ' + Quoted(Customer));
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

  AddPhoto('Ann O''Brien', PhotoBlue, 'ann.png');
  AddPhoto('Carla Mendes', PhotoRed, 'carla.png');
  AddPhoto('Franz Huber', PhotoGreen, 'franz.png');
  AddPhoto('Greta Nilsen', PhotoViolet, 'greta.png');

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
