program ObjectsInLists;
uses Classes, SysUtils;
type
  TItem = class(TPersistent)
  public
    Name: string;
    Price: Double;
    constructor Create(const N: string; P: Double);
  end;
constructor TItem.Create(const N: string; P: Double);
begin
  Name := N; Price := P;
end;
var L: TStringList; I: Integer; O: TObject;
begin
  L := TStringList.Create;
  L.AddObject('b', TItem.Create('bread', 2.5));
  L.AddObject('a', TItem.Create('apple', 0.75));
  L.Sort;
  for I := 0 to L.Count - 1 do
  begin
    O := L.Objects[I];
    WriteLn(L[I], ' ', TItem(O).Name, ' ', TItem(L.Objects[I]).Price:0:2, ' ', O is TItem, ' ', O.ClassName);
  end;
  for I := 0 to L.Count - 1 do
    L.Objects[I].Free;
  L.Free;
end.
