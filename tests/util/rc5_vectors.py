#!/usr/bin/env python3
"""Reference RC5 computation for the expected bytes of RC5Test.cpp.

Written independently of the C++ code, step by step from the algorithm:
pass phrase folded into a 64-byte key, RC5-32/12 key schedule over 16 key
words, electronic code book over whole 8-byte blocks, tail left as it is.
The block cipher core is first checked against the published RC5-32/12/16
vectors. Run: python3 tests/util/rc5_vectors.py
"""
import struct

MASK = 0xFFFFFFFF
P32, Q32 = 0xB7E15163, 0x9E3779B9
ROUNDS = 12
T = 2 * (ROUNDS + 1)


def rotl(x, n):
    n &= 31
    return ((x << n) | (x >> (32 - n))) & MASK if n else x


def rotr(x, n):
    n &= 31
    return ((x >> n) | (x << (32 - n))) & MASK if n else x


def schedule(key_bytes):
    c = max(1, len(key_bytes) // 4)
    L = list(struct.unpack('<%dI' % c, key_bytes))
    S = [P32]
    for i in range(1, T):
        S.append((S[-1] + Q32) & MASK)
    A = B = i = j = 0
    for _ in range(3 * max(T, c)):
        A = S[i] = rotl((S[i] + A + B) & MASK, 3)
        B = L[j] = rotl((L[j] + A + B) & MASK, (A + B) & MASK)
        i = (i + 1) % T
        j = (j + 1) % c
    return S


def encrypt_block(S, block):
    A, B = struct.unpack('<2I', block)
    A = (A + S[0]) & MASK
    B = (B + S[1]) & MASK
    for r in range(1, ROUNDS + 1):
        A = (rotl(A ^ B, B) + S[2 * r]) & MASK
        B = (rotl(B ^ A, A) + S[2 * r + 1]) & MASK
    return struct.pack('<2I', A, B)


def decrypt_block(S, block):
    A, B = struct.unpack('<2I', block)
    for r in range(ROUNDS, 0, -1):
        B = rotr((B - S[2 * r + 1]) & MASK, A) ^ A
        A = rotr((A - S[2 * r]) & MASK, B) ^ B
    B = (B - S[1]) & MASK
    A = (A - S[0]) & MASK
    return struct.pack('<2I', A, B)


def fold_phrase(phrase):
    data = bytearray(phrase)
    k = 0
    while len(data) % 64:
        data.append(data[k])
        k += 1
    key = bytearray(64)
    p = 0
    for g_off in range(0, len(data), 4):
        g = struct.unpack_from('<I', data, g_off)[0]
        w = struct.unpack_from('<I', key, p)[0]
        w = rotl(w, g & 31) ^ g
        struct.pack_into('<I', key, p, w)
        p = (p + 4) % 64
    return bytes(key)


def process(phrase, data, decrypt=False):
    if not phrase:
        return bytes(data)
    S = schedule(fold_phrase(phrase))
    out = bytearray(data)
    for off in range(0, len(out) - len(out) % 8, 8):
        f = decrypt_block if decrypt else encrypt_block
        out[off:off + 8] = f(S, bytes(out[off:off + 8]))
    return bytes(out)


def check_published():
    vectors = [
        ('00' * 16, '0000000000000000', '21a5dbee154b8f6d'),
        ('915f4619be41b2516355a50110a9ce91', '21a5dbee154b8f6d', 'f7c013ac5b2b8952'),
        ('783348e75aeb0f2fd7b169bb8dc16787', 'f7c013ac5b2b8952', '2f42b3b70369fc92'),
    ]
    for key, plain, cipher in vectors:
        S = schedule(bytes.fromhex(key))
        assert encrypt_block(S, bytes.fromhex(plain)).hex() == cipher, key
        assert decrypt_block(S, bytes.fromhex(cipher)).hex() == plain, key


def cxx(data):
    return '"' + ''.join('\\x%02x' % b for b in data) + '"'


if __name__ == '__main__':
    check_published()
    print('published RC5-32/12/16 vectors: ok')
    print('key of "secret":', cxx(fold_phrase(b'secret')))
    cases = [
        (b'secret', bytes(range(20))),
        (b'A' * 64, bytes(range(16))),
        (b'A' * 128, bytes(range(16))),
        (b'\xcf\xf0\xe8\xe2\xe5\xf2', b'Zentra pack 2026'),  # "Привет" in Windows-1251
    ]
    for phrase, plain in cases:
        enc = process(phrase, plain)
        assert process(phrase, enc, decrypt=True) == plain
        print(phrase[:8], len(phrase), cxx(plain), '->', cxx(enc))
    text = 'Hi'.encode('utf-16-le') + b'\0' * 12
    enc = process(b'key', text)
    print('EncryptRC5("Hi","key") units:', ', '.join('0x%04x' % u for u in struct.unpack('<%dH' % (len(enc) // 2), enc)))
