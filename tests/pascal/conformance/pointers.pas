program Pointers;

{$APPTYPE CONSOLE}

uses SysUtils;

type
  PNode = ^TNode;
  TNode = record
    Value: Integer;
    Next: PNode;
  end;

  PTree = ^TTree;
  TTree = record
    Key: Integer;
    Count: Integer;
    Left, Right: PTree;
  end;

  PItem = ^TItem;
  TItem = record
    Name: string;
    Count: Integer;
    Next: PItem;
  end;

  PCounter = ^Integer;

const
  Keys: array[0..9] of Integer = (50, 30, 80, 10, 40, 90, 70, 30, 10, 10);

{ a stack as a singly linked list }
procedure Push(var Top: PNode; V: Integer);
var
  N: PNode;
begin
  New(N);
  N^.Value := V;
  N^.Next := Top;
  Top := N;
end;

function Pop(var Top: PNode): Integer;
var
  N: PNode;
begin
  N := Top;
  Result := N^.Value;
  Top := N^.Next;
  Dispose(N);
end;

function Reverse(Head: PNode): PNode;
var
  Next: PNode;
begin
  Result := nil;
  while Head <> nil do
  begin
    Next := Head^.Next;
    Head^.Next := Result;
    Result := Head;
    Head := Next;
  end;
end;

{ a binary search tree counting repeated keys }
procedure Insert(var T: PTree; K: Integer);
begin
  if T = nil then
  begin
    New(T);
    T^.Key := K;
    T^.Count := 1;
    T^.Left := nil;
    T^.Right := nil;
  end
  else if K < T^.Key then Insert(T^.Left, K)
  else if K > T^.Key then Insert(T.Right, K)
  else Inc(T^.Count);
end;

procedure Walk(T: PTree);
begin
  if T <> nil then
  begin
    Walk(T^.Left);
    Write(T^.Key);
    if T^.Count > 1 then Write('x', T^.Count);
    Write(' ');
    Walk(T^.Right);
  end;
end;

function Height(T: PTree): Integer;
var
  L, R: Integer;
begin
  if T = nil then
    Exit(0);
  L := Height(T^.Left);
  R := Height(T^.Right);
  if L > R then Result := L + 1 else Result := R + 1;
end;

procedure FreeTree(var T: PTree);
begin
  if T = nil then Exit;
  FreeTree(T^.Left);
  FreeTree(T^.Right);
  Dispose(T);
  T := nil;
end;

var
  Stack, P, List: PNode;
  Root: PTree;
  I, Sum: Integer;
  Items: array[1..3] of PItem;
  A, B: PItem;
  C: PCounter;
  Copy: TItem;
begin
  Stack := nil;
  for I := 1 to 5 do Push(Stack, I * I);
  Sum := 0;
  P := Stack;
  while P <> nil do
  begin
    Sum := Sum + P^.Value;
    Write(P.Value, ' ');
    P := P^.Next;
  end;
  WriteLn('sum=', Sum);
  List := Reverse(Stack);
  P := List;
  while P <> nil do
  begin
    Write(P^.Value, ' ');
    P := P^.Next;
  end;
  WriteLn;
  while List <> nil do Write(Pop(List), ' ');
  WriteLn(List = nil);

  Root := nil;
  for I in Keys do Insert(Root, I);
  Walk(Root);
  WriteLn('height ', Height(Root));
  FreeTree(Root);
  WriteLn(Assigned(Root));

  for I := 1 to 3 do
  begin
    New(Items[I]);
    with Items[I]^ do
    begin
      Name := 'item' + IntToStr(I);
      Count := I * 10;
      Next := nil;
    end;
  end;
  Items[1]^.Next := Items[2];
  Items[2].Next := Items[3];
  Items[1]^.Next^.Next^.Count := 99;
  WriteLn(Items[3]^.Count, ' ', Items[1].Next.Next.Name);
  Copy := Items[2]^;
  Copy.Count := -1;
  WriteLn(Items[2]^.Count, ' ', Copy.Count, ' ', Copy.Name);
  Items[3]^ := Copy;
  Copy.Name := 'changed';
  WriteLn(Items[3]^.Name, ' ', Items[3]^.Count, ' ', Items[2]^.Next = Items[3]);
  A := Items[1];
  B := A;
  Inc(B^.Count, 5);
  WriteLn(A^.Count, ' ', A = B, ' ', A <> Items[2], ' ', Assigned(A));
  for I := 1 to 3 do Dispose(Items[I]);

  New(C);
  C^ := 41;
  Inc(C^);
  WriteLn(C^, ' ', C^ * 2);
  Dispose(C);

  { a record holding pointers is copied with the pointers, not with what they point to }
  New(A);
  A^.Count := 1;
  New(B);
  B^.Count := 2;
  A^.Next := B;
  Copy := A^;
  Copy.Next^.Count := 20;
  WriteLn(B^.Count, ' ', Copy.Next = B);
  Items[1] := A;
  Items[2] := Copy.Next;
  Copy.Next := nil;
  WriteLn(A^.Next^.Count, ' ', Items[2] = B);
  Dispose(B);
  A := nil;
  try
    WriteLn(A^.Count);
  except
    on E: Exception do WriteLn('caught ', E.ClassName);
  end;
end.
