program OwningLists;
{ Lists that own their objects free them when they let go of them: Delete,
  Remove, Clear, an item replaced and the list freed; Extract hands one back
  unfreed. Free of an object known only as a TObject runs its destructor. }
uses SysUtils, Classes, Contnrs;
type
  TItem = class
    N: Integer;
    constructor Create(AN: Integer);
    destructor Destroy; override;
  end;
constructor TItem.Create(AN: Integer);
begin
  N := AN;
end;
destructor TItem.Destroy;
begin
  WriteLn('  destroy ', N);
  inherited;
end;
var
  S: TStringList; L: TObjectList; P: TList; O: TObject; I: Integer;
begin
  WriteLn('string list owning');
  S := TStringList.Create;
  S.OwnsObjects := True;
  S.AddObject('a', TItem.Create(1));
  S.AddObject('b', TItem.Create(2));
  S.AddObject('c', TItem.Create(3));
  S.AddObject('d', nil);
  S.Delete(0);
  WriteLn(' count ', S.Count, ' ', S.OwnsObjects);
  S.Clear;
  S.AddObject('e', TItem.Create(4));
  S.Free;
  WriteLn('string list not owning');
  S := TStringList.Create;
  O := TItem.Create(5);
  S.AddObject('x', O);
  S.Delete(0);
  S.OwnsObjects := True;
  S.AddObject('y', O);
  FreeAndNil(S);
  WriteLn(' nil ', S = nil);
  WriteLn('object list');
  L := TObjectList.Create;
  for I := 6 to 9 do L.Add(TItem.Create(I));
  L.Delete(0);
  L.Remove(L[0]);
  O := L.Extract(L[0]);
  WriteLn(' extracted ', TItem(O).N, ' count ', L.Count);
  L[0] := TItem.Create(10);
  L.OwnsObjects := False;
  L.Add(O);
  L.Clear;
  L.OwnsObjects := True;
  L.Add(O);
  L.Free;
  L := TObjectList.Create(False);
  O := TItem.Create(11);
  L.Add(O);
  L.Free;
  WriteLn(' kept ', TItem(O).N);
  O.Free;
  P := TList.Create;
  P.Add(TItem.Create(12));
  TObject(P[0]).Free;
  P.Free;
  WriteLn('end');
end.
