program LinkedStructures;
{ Trees and lists built through var parameters that are fields of objects
  (t.Left passed to a recursive insert), by name inside a with, and records
  linked by pointers. }
type
  TNode = class
    Key: Integer;
    Left, Right: TNode;
    Name: string;
    constructor Create(AKey: Integer);
    destructor Destroy; override;
  end;
  PItem = ^TItem;
  TItem = record Value: Integer; Next: PItem; end;
const
  Keys: array[0..9] of Integer = (50, 30, 70, 20, 40, 60, 80, 35, 45, 65);
  Small: array[1..6] of Integer = (5, 3, 8, 1, 4, 9);

constructor TNode.Create(AKey: Integer); begin Key := AKey; end;
destructor TNode.Destroy; begin Left.Free; Right.Free; inherited; end;

procedure Insert(var t: TNode; k: Integer);
begin
  if t = nil then t := TNode.Create(k)
  else if k < t.Key then Insert(t.Left, k)
  else Insert(t.Right, k);
end;

procedure InsertWith(var t: TNode; k: Integer);
begin
  if t = nil then begin t := TNode.Create(k); Exit; end;
  with t do
    if k < Key then InsertWith(Left, k) else InsertWith(Right, k);
end;

procedure InOrder(t: TNode);
begin
  if t <> nil then begin InOrder(t.Left); Write(t.Key, ' '); InOrder(t.Right); end;
end;

function Height(t: TNode): Integer;
var l, r: Integer;
begin
  if t = nil then Exit(0);
  l := Height(t.Left); r := Height(t.Right);
  if l > r then Result := l + 1 else Result := r + 1;
end;

procedure Rename(var s: string; const suffix: string); begin s := s + suffix; end;
procedure Swap(var a, b: Integer); var t: Integer; begin t := a; a := b; b := t; end;

var
  root, other: TNode; k: Integer;
  head, p, q, prev: PItem;
begin
  root := nil;
  for k in Keys do Insert(root, k);
  InOrder(root); WriteLn('/ height ', Height(root));
  other := nil;
  for k in Small do InsertWith(other, k);
  InOrder(other); WriteLn('/ height ', Height(other));
  other.Name := 'five'; Rename(other.Name, '!'); Rename(other.Left.Name, '?');
  WriteLn(other.Name, ' ', other.Left.Name);
  Swap(other.Key, other.Right.Key); WriteLn(other.Key, ' ', other.Right.Key);
  root.Free; other.Free;

  head := nil;
  for k := 1 to 6 do begin New(p); p^.Value := k * k; p^.Next := head; head := p; end;
  prev := nil; p := head;
  while p <> nil do begin q := p^.Next; p^.Next := prev; prev := p; p := q; end;
  head := prev; p := head;
  while p <> nil do begin Write(p^.Value, ' '); p := p^.Next; end;
  WriteLn;
  while head <> nil do begin p := head; head := head^.Next; Dispose(p); end;
  WriteLn(Assigned(head));
end.
